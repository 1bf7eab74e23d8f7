/*
 * Holds the shared steps for seating a hero in a hover vehicle and letting it out again.
 * beginEntry claims the vehicle and swaps view and buttons, then finishEntry turns off the hero's
 * physics and unlocks the craft. beginExit gives the claim back, and DisableCar restores the
 * hero's body. ifPlayerDriver links the two halves: entry sets it and exit refuses to run without
 * it.
 */
#include "vehicles/FreeHoverSeat.h"

#include "hero/ThirdPersonController.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/kits/HoverCraft.h"
#include "vehicles/VehicalSwitcher.h"

using levelsetup::setShown;

void FreeHoverSeat::describe(fc::ClassBuilder<FreeHoverSeat>& c) {
    using T = FreeHoverSeat;
    c.field("craft", &T::craft);
    c.field("controls", &T::controls);
    c.field("ifPlayerDriver", &T::ifPlayerDriver);
    c.op("EnableCar", &T::EnableCar);
    c.op("DisableCar", &T::DisableCar);
    c.op("StartGetOf", &T::StartGetOf);
    c.op("EnableIsKinematic", &T::EnableIsKinematic);
}

void FreeHoverSeat::onStart() {
    SeatHelper::onStart();
    if (!craft)
        if (auto* k = gameObject().getComponent<fc::HoverCraft>())
            craft = k->handleAs<fc::HoverCraft>();
    if (!craft)
        fc::logError(gameObject().name + ": " + classInfo().name + " has no HoverCraft to drive");
}

void FreeHoverSeat::clearButtons() {
    if (fc::HoverCraft* k = craft.get()) k->ClearButtons();
}

bool FreeHoverSeat::beginEntry() {
    ThirdPersonController* hero = controller.get();
    // The hero is checked before anything changes, so a refused entry leaves the flag, view and
    // buttons as they were.
    if (!hero) {
        fc::logError(gameObject().name + ": " + classInfo().name +
                     " has no hero; the entry is skipped");
        return false;
    }
    ifPlayerDriver = true;
    hero->gameObject().sendMessage("LoseAllWeapon");
    hero->isInVehical = true;
    hero->CancelRope();
    switchView(true, controls);
    clearButtons();
    return true;
}

void FreeHoverSeat::finishEntry(bool heroKinematicNow) {
    // The delayed branch names an op registered in describe, so the two strings must stay equal.
    if (heroKinematicNow)
        setHeroKinematic(true);
    else
        invoke("EnableIsKinematic", 0.2f);
    setHeroColliderOn(false);
    setBonesOn(false);
    setCarKinematic(false);
    if (fc::HoverCraft* k = craft.get()) k->canControl = true;
}

void FreeHoverSeat::EnableIsKinematic() {
    setHeroKinematic(true);
}

bool FreeHoverSeat::beginExit() {
    ThirdPersonController* hero = controller.get();
    // A second exit in a row finds ifPlayerDriver false and changes nothing.
    if (!hero || !ifPlayerDriver) return false;
    ifPlayerDriver = false;
    hero->isInVehical = false;
    if (fc::HoverCraft* k = craft.get()) k->canControl = false;
    clearButtons();
    switchView(false, controls);
    setShown(getInObj, true);
    return true;
}

void FreeHoverSeat::StartGetOf() {
    animBool("GetIn", false);
}

void FreeHoverSeat::DisableCar() {
    setHeroColliderOn(true);
    setCarKinematic(false);
    setHeroKinematic(false);
    // The collider is back at once, while the bones wait for a delay of 2.
    invoke("EnableBones", 2);
}
