/*
 * Remembers the vehicle whose trigger the hero last entered and shows or hides the get-in button
 * to match. Both trigger calls leave the stored vehicle alone while the hero is seated, so it can
 * still be asked for the exit; onFrame drops it once the hero is out.
 */
#include "vehicles/DriveAbleReach.h"

#include "hero/ThirdPersonController.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "vehicles/VehicalSwitcher.h"

void DriveAbleReach::describe(fc::ClassBuilder<DriveAbleReach>&) {}

static fc::Handle<DriveAble> drivableAbove(fc::GameObject& o) {
    // The trigger may sit on a child of the vehicle, so the search climbs from the touched object
    // to the root and the nearest drivable wins.
    for (fc::Transform* t = &o.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto d = c->handleAs<DriveAble>()) return d;
    return {};
}

bool DriveAbleReach::heroSeated() const {
    const auto* h = gameObject().getComponent<ThirdPersonController>();
    return h && (h->isInVehical || h->isInArmourVehical);
}

void DriveAbleReach::showButton(bool on) {
    if (auto* s = engine().findFirst<VehicalSwitcher>()) levelsetup::setShown(s->getInButton, on);
}

void DriveAbleReach::onFrame() {
    const bool seated = heroSeated();
    // Out of a vehicle the hero needs a fresh touch of an entry trigger: the one just left
    // comes back only when its trigger does.
    if (wasSeated_ && !seated) currentDriveAble.reset();
    wasSeated_ = seated;
}

void DriveAbleReach::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (!o.compareTag("GetIn") && !o.compareTag("Car")) return;
    auto d = drivableAbove(o);
    if (!d || heroSeated()) return;
    const auto* h = gameObject().getComponent<ThirdPersonController>();
    if (h && (h->IsRunning || h->IsEyeFiring || h->throwRope)) return;
    currentDriveAble = d;
    showButton(true);
}

void DriveAbleReach::onTriggerExit(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (!o.compareTag("GetIn") && !o.compareTag("Car")) return;
    // With overlapping triggers the latest wins: after entering A and then B, leaving A changes
    // nothing, and leaving B clears the reach.
    if (heroSeated() || drivableAbove(o).get() != currentDriveAble.get()) return;
    currentDriveAble.reset();
    showButton(false);
}
