/*
 * Swaps the hero for the tank kit and back by showing and hiding objects. GetInTank and GetOutTank
 * mirror each other: both need the switcher's hero, and both copy a camera pose across so that the
 * view carries on from where it was. The wheels and exhaust are on while the tank is driven.
 */
#include "vehicles/TankHelper.h"

#include "level/LevelSetupHelpers.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "vehicles/VehicalSwitcher.h"

using levelsetup::setShown;

void TankHelper::describe(fc::ClassBuilder<TankHelper>& c) {
    using T = TankHelper;
    c.field("Name", &T::Name);
    c.field("switcher", &T::switcher);
    c.field("getOutPos", &T::getOutPos);
    c.field("getInObj", &T::getInObj);
    c.field("wheelCollider", &T::wheelCollider);
    c.field("exaust", &T::exaust);
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
    c.op("GetInTank", &T::GetInTank);
    c.op("GetOutTank", &T::GetOutTank);
    c.op("DisableComponents", &T::DisableComponents);
}

void TankHelper::onStart() {
    if (!switcher)
        if (auto* s = engine().findFirst<VehicalSwitcher>())
            switcher = s->handleAs<VehicalSwitcher>();
    // Until the 4 s are over the wheels and exhaust stay as the scene has them.
    invoke("DisableComponents", kDisableDelay);
}

void TankHelper::DisableComponents() {
    setShown(wheelCollider, false);
    setShown(exaust, false);
}

// The tank kit's camera rig under the switcher's `tankObj`.
fc::GameObject* TankHelper::kitCamera() const {
    // GetInTank asks for this camera before it shows the kit, so the search is told to include
    // inactive objects. The result is null when the switcher, the kit or its camera is missing,
    // and callers then skip the pose copy.
    const VehicalSwitcher* s = switcher.get();
    const fc::GameObject* kit = s ? s->tankObj.get() : nullptr;
    auto* cam = kit ? kit->getComponentInChildren<fc::VirtualCamera>(true) : nullptr;
    return cam ? &cam->gameObject() : nullptr;
}

void TankHelper::GetInTank() {
    VehicalSwitcher* s = switcher.get();
    fc::GameObject* hero = s ? s->character.get() : nullptr;
    if (!hero) {
        fc::logError(gameObject().name +
                     ": TankHelper has no switcher with a hero; the entry is skipped");
        return;
    }
    // This is logged but does not stop the entry: the hero is still hidden, and GetOutTank can
    // bring him back.
    if (!s->tankObj)
        fc::logError(gameObject().name + ": the switcher has no tankObj; the tank cannot drive");
    hero->setActive(false);
    // The entry point is hidden while the hero is inside, and GetOutTank shows it again.
    setShown(getInObj, false);
    setShown(wheelCollider, true);
    setShown(exaust, true);
    // The kit's view starts where the hero's was and eases in behind the tank.
    if (fc::GameObject* cam = kitCamera())
        if (const fc::GameObject* rig = s->CharacterCameraController.get())
            cam->transform().setPositionAndRotation(rig->transform().position(),
                                                    rig->transform().rotation());
    // The kit is shown after its camera has been placed, so its first view is already at the
    // hero's camera pose.
    setShown(s->tankObj, true);
    setShown(s->CharacterCameraController, false);
    setShown(s->characterUI, false);
}

void TankHelper::GetOutTank() {
    VehicalSwitcher* s = switcher.get();
    fc::GameObject* hero = s ? s->character.get() : nullptr;
    // Nothing has been changed yet at this point, so leaving without a hero has no effect at all.
    if (!hero) return;
    // Just the turn about the vertical axis is taken, so that the hero stands upright on a slope:
    // an exit point at (10, 90, 5) degrees gives him (0, 90, 0). He is moved while still hidden
    // and so appears in the right place.
    if (const fc::GameObject* out = getOutPos.get())
        hero->transform().setPositionAndRotation(
            out->transform().position(), fc::fromEuler({0, out->transform().eulerAngles().y, 0}));
    else
        fc::logError(gameObject().name +
                     ": TankHelper.getOutPos is missing; the hero leaves where it got in");
    hero->setActive(true);
    // Back on foot the hero's view takes over where the tank's was.
    if (const fc::GameObject* cam = kitCamera())
        if (fc::GameObject* rig = s->CharacterCameraController.get())
            rig->transform().setPositionAndRotation(cam->transform().position(),
                                                    cam->transform().rotation());
    setShown(s->CharacterCameraController, true);
    setShown(s->characterUI, true);
    setShown(s->characterUIExtra, true);
    setShown(getInObj, true);
    // The kit goes off after its camera pose has been copied to the hero's rig.
    setShown(s->tankObj, false);
    setShown(wheelCollider, false);
    setShown(exaust, false);
}
