/*
 * Runs the mount bindings when an object carrying IceHeroPlayer enters the trigger, with `armed`
 * blocking repeats until the hero leaves while still active.
 */
#include "vehicles/HoverMount.h"

#include "hero/IceHeroPlayer.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void HoverMount::describe(fc::ClassBuilder<HoverMount>& c) {
    c.field("onMount", &HoverMount::onMount);
    c.field("armed", &HoverMount::armed);
}

static bool isHero(fc::Collider& other) {
    return other.gameObject().getComponent<IceHeroPlayer>() != nullptr;
}

void HoverMount::onTriggerEnter(fc::Collider& other) {
    if (!armed || !isHero(other)) return;
    // Disarmed before the bindings run, so a touch they cause can't start a second mount.
    armed = false;
    for (const fc::UiCall& call : onMount)
        fc::invokeUiCall(call, gameObject());
}

void HoverMount::onTriggerExit(fc::Collider& other) {
    if (isHero(other) && other.gameObject().activeInHierarchy()) armed = true;
}
