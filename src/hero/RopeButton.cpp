/*
 * Turns holding the button into rope control: the start of a hold throws or resumes a flight, and
 * its end pauses it. The pointer and disable handlers sample the held state before the base class
 * handles the event, so they act on a change of hold.
 */
#include "hero/RopeButton.h"

#include "hero/Player.h"

void RopeButton::describe(fc::ClassBuilder<RopeButton>& c) {
    c.field("launcher", &RopeButton::launcher);
    c.op("OnPointerDown", &RopeButton::OnPointerDown);
    c.op("OnPointerUp", &RopeButton::OnPointerUp);
}

Player* RopeButton::boundLauncher() const {
    if (Player* p = launcher.get()) return p;
    return Player::Instance();
}

void RopeButton::OnPointerDown() {
    Player* p = boundLauncher();
    if (!p) return;
    if (p->RopeButtonCanClick)
        p->ThrowRope();
    else if (p->hasFlightTarget())
        p->SetRope = true;
}

void RopeButton::OnPointerUp() {
    if (Player* p = boundLauncher()) p->SetRope = false;
}

void RopeButton::pointerDown(const fc::UiPointer& p) {
    // With the button already held, a further press reaches the base class but throws nothing.
    const bool wasHeld = held();
    fc::HoldButton::pointerDown(p);
    if (!wasHeld) OnPointerDown();
}

void RopeButton::pointerUp(const fc::UiPointer& p, bool inside) {
    const bool wasHeld = held();
    fc::HoldButton::pointerUp(p, inside);
    if (wasHeld) OnPointerUp();
}

// A button hidden while held lets go of the flight too.
void RopeButton::onDisable() {
    const bool wasHeld = held();
    fc::HoldButton::onDisable();
    if (wasHeld) OnPointerUp();
}
