/*
 * Swaps the camera rig and the on-screen controls between hero and vehicle. Both directions copy
 * the pose of the outgoing rig to the incoming one, hide one set of objects and show the other,
 * and record the result in the switcher's currentControls and currentCamera, so these match what
 * is shown. Calls come in pairs: toHero has to get the same controls that toVehicle got.
 */
#include "vehicles/DriveView.h"

#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarCamera.h"
#include "vehicles/VehicalSwitcher.h"

namespace driveview {

using levelsetup::setShown;

void toVehicle(VehicalSwitcher* s, fc::GameObject& vehicle, const fc::Handle<fc::GameObject>& entry,
               const fc::Handle<fc::GameObject>& controls, const Framing* framing) {
    // Without a switcher nothing is touched, so the hero's view and controls stay usable.
    if (!s) {
        fc::logError(vehicle.name + ": no switcher; cameras and controls stay");
        return;
    }
    GamePlayUI* ui = GamePlayUI::Instance();
    fc::GameObject* carRig = s->carCameraController.get();
    fc::GameObject* heroRig = s->CharacterCameraController.get();
    if (!carRig) fc::logError(vehicle.name + ": the switcher has no carCameraController");
    setShown(s->CharacterCameraController, false);
    setShown(s->characterUI, false);
    setShown(s->characterUIExtra, false);
    setShown(entry, false);
    if (carRig) {
        // The vehicle's view starts where the hero's was and glides in behind it.
        if (heroRig)
            carRig->transform().setPositionAndRotation(heroRig->transform().position(),
                                                       heroRig->transform().rotation());
        if (auto* cam = carRig->getComponent<fc::CarCamera>()) {
            cam->car = vehicle.handle();
            if (framing) {
                cam->distance = framing->distance;
                cam->height = framing->height;
            }
        }
        // The rig is activated last, when its pose, car and framing are set, so it does not start
        // out following the previous vehicle.
        carRig->setActive(true);
    }
    if (ui) {
        ui->mainCamera = ui->carCam;
        setShown(ui->GetInCarButton, false);
        setShown(ui->MainPanel, true);
    }
    // An empty `controls` falls back to the shared car controls, and the set chosen is the one
    // recorded below.
    const fc::Handle<fc::GameObject>& shown = controls ? controls : s->carUI;
    setShown(shown, true);
    s->currentControls = shown;
    s->currentCamera = s->carCameraController;
}

void toHero(VehicalSwitcher* s, fc::GameObject& vehicle,
            const fc::Handle<fc::GameObject>& controls) {
    if (!s) {
        fc::logError(vehicle.name + ": no switcher; cameras and controls stay");
        return;
    }
    GamePlayUI* ui = GamePlayUI::Instance();
    fc::GameObject* carRig = s->carCameraController.get();
    fc::GameObject* heroRig = s->CharacterCameraController.get();
    // Back on foot the hero's view takes over where the vehicle's view is, so it does not jump.
    if (carRig) {
        const fc::Vec3 p = carRig->transform().position();
        const fc::Quat q = carRig->transform().rotation();
        // The pose goes to the third-person virtual camera as well as to the rig, since that
        // camera has a transform of its own.
        if (heroRig) heroRig->transform().setPositionAndRotation(p, q);
        if (ui)
            if (fc::VirtualCamera* third = ui->thirdPersonCamera.get())
                third->transform().setPositionAndRotation(p, q);
    }
    if (ui) ui->mainCamera = ui->heroCam;
    setShown(s->carCameraController, false);
    // The fallback mirrors toVehicle: called without the vehicle's own set, this hides carUI and
    // leaves that set on screen.
    setShown(controls ? controls : s->carUI, false);
    setShown(s->characterUI, true);
    setShown(s->characterUIExtra, true);
    setShown(s->CharacterCameraController, true);
    s->currentControls = s->characterUI;
    s->currentCamera = s->CharacterCameraController;
}

} // namespace driveview
