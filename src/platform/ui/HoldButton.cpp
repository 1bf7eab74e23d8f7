/*
 * Pairs each press with one release: `held_` drops repeated downs and makes a second release, such
 * as a pointer up after a disable, do nothing.
 */
#include "platform/ui/HoldButton.h"

#include "platform/core/Engine.h"

namespace fc {

void HoldButton::describe(ClassBuilder<HoldButton>& c) {
    c.field("interactable", &HoldButton::interactable);
    c.field("inputButton", &HoldButton::inputButton);
    c.field("onPointerDown", &HoldButton::onPointerDown);
    c.field("onPointerUp", &HoldButton::onPointerUp);
}

void HoldButton::pointerDown(const UiPointer&) {
    if (held_) return;
    held_ = true;
    if (!inputButton.empty()) engine().input().press(inputButton, kInputSource);
    // Copied because a bound call may change the list. `held_` is already set, so a call that
    // disables this button still releases the input.
    const auto calls = onPointerDown;
    for (const auto& c : calls)
        invokeUiCall(c, gameObject());
}

void HoldButton::release() {
    if (!held_) return;
    held_ = false;
    if (!inputButton.empty()) engine().input().release(inputButton, kInputSource);
    const auto calls = onPointerUp;
    for (const auto& c : calls)
        invokeUiCall(c, gameObject());
}

void HoldButton::pointerUp(const UiPointer&, bool) {
    release();
}
// A button hidden while held lets go, so nothing stays pressed.
void HoldButton::onDisable() {
    release();
}

} // namespace fc
