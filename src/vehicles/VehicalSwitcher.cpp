/*
 * Turns the enter-vehicle button and the two registered operations into GetIn and GetOut calls on
 * whichever drivable the hero's holder currently reports. The holder is looked up among the
 * character's components and kept in `heroHelper`, and the drivable is asked for afresh on every
 * call. The hero's own flags say whether it is inside something, which decides both what the
 * button does and which camera object DrivingView returns.
 */
#include "vehicles/VehicalSwitcher.h"

#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "vehicles/DriveAble.h"
#include "vehicles/HeroHelper.h"

// `heroHelper` is not registered here; findHolder fills it from `character`.
void VehicalSwitcher::describe(fc::ClassBuilder<VehicalSwitcher>& c) {
    using T = VehicalSwitcher;
    c.field("tankObj", &T::tankObj);
    c.field("character", &T::character);
    c.field("CharacterCameraController", &T::CharacterCameraController);
    c.field("characterUI", &T::characterUI);
    c.field("characterUIExtra", &T::characterUIExtra);
    c.field("currentControls", &T::currentControls);
    c.field("currentCamera", &T::currentCamera);
    c.field("a_V_vehicle", &T::a_V_vehicle);
    c.field("a_VCamera", &T::a_VCamera);
    c.field("a_V_UI", &T::a_V_UI);
    c.field("carObj", &T::carObj);
    c.field("carCameraController", &T::carCameraController);
    c.field("carUI", &T::carUI);
    c.field("getInButton", &T::getInButton);
    c.op("GetInVehical", &T::GetInVehical);
    c.op("GetOutVehical", &T::GetOutVehical);
}

void VehicalSwitcher::onStart() {
    findHolder();
    // A hero put together without its helper (small scenes) still gets one: the switcher
    // reads the drivable in reach from it.
    if (!heroHelper)
        if (fc::GameObject* c = character.get()) {
            c->addComponent<HeroHelper>();
            findHolder();
        }
    currentControls = characterUI;
    currentCamera = CharacterCameraController;
}

void VehicalSwitcher::onFrame() {
    const fc::Input& in = engine().input();
    if (!in.hasButton("EnterVehicleButton") || !in.pressedThisFrame("EnterVehicleButton")) return;
    // Being inside a vehicle is tested first, so the button leaves it even if the get-in button is
    // showing.
    const ThirdPersonController* h = hero();
    if (h && (h->isInVehical || h->isInArmourVehical))
        GetOutVehical();
    else if (const fc::GameObject* button = getInButton.get();
             button && button->activeInHierarchy())
        GetInVehical();
}

// Keeps the first component that can be handled as a DriveAbleHolder, and does nothing once one is
// held.
void VehicalSwitcher::findHolder() {
    if (heroHelper) return;
    if (fc::GameObject* c = character.get())
        for (const auto& comp : c->components())
            if (auto h = comp->handleAs<DriveAbleHolder>()) {
                heroHelper = h;
                return;
            }
}

// Retries the lookup, so a holder added to the character after the start is still found. Null
// means no holder or nothing in reach.
DriveAble* VehicalSwitcher::currentDriveAble() {
    findHolder();
    DriveAbleHolder* h = heroHelper.get();
    return h ? h->CurrentDriveAble() : nullptr;
}

ThirdPersonController* VehicalSwitcher::hero() const {
    fc::GameObject* c = character.get();
    return c ? c->getComponent<ThirdPersonController>() : nullptr;
}

void VehicalSwitcher::GetInVehical() {
    DriveAble* d = currentDriveAble();
    if (!d) return;
    GamePlayUI* ui = GamePlayUI::Instance();
    const ThirdPersonController* h = hero();
    // Busy with a run, the beam or the rope: the button only goes away.
    if (h && (h->IsRunning || h->IsEyeFiring || h->throwRope)) {
        if (ui) levelsetup::setShown(ui->GetInCarButton, false);
        return;
    }
    d->GetIn();
}

void VehicalSwitcher::GetOutVehical() {
    DriveAble* d = currentDriveAble();
    if (!d) return;
    d->GetOut();
    // Reached only when there was a drivable to leave; otherwise the button stays as it was.
    levelsetup::setShown(getInButton, false);
}

fc::GameObject* VehicalSwitcher::DrivingView() {
    const ThirdPersonController* h = hero();
    if (!h) return nullptr;
    // The armour flag wins if both flags are set. On foot the result is null.
    if (h->isInArmourVehical) return a_VCamera.get();
    if (h->isInVehical) return carCameraController.get();
    return nullptr;
}

void VehicalSwitcher::HideCarUI() {
    levelsetup::setShown(carUI, false);
}
