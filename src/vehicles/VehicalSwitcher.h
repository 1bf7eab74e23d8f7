#pragma once
// One per gameplay scene: the hero with its camera rig and control sets, the car camera rig
// and controls and the get-in button. Its buttons enter and leave the drivable the hero's
// helper keeps in reach; the vehicles read the shared references from it.
#include "level/VehicleSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class DriveAble;
class DriveAbleHolder;
class ThirdPersonController;

class VehicalSwitcher : public fc::Component, public VehicleSwitch {
    FC_COMPONENT(VehicalSwitcher, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    ObjectRef tankObj, character, CharacterCameraController, characterUI, characterUIExtra;
    fc::Handle<DriveAbleHolder> heroHelper; // taken from `character` before the first frame
    ObjectRef currentControls, currentCamera;
    ObjectRef a_V_vehicle, a_VCamera, a_V_UI;
    ObjectRef carObj, carCameraController, carUI, getInButton;

    void GetInVehical();
    void GetOutVehical();
    DriveAble* currentDriveAble();
    ThirdPersonController* hero() const;

    fc::GameObject* SwitchCharacter() override { return character.get(); }
    fc::GameObject* DrivingView() override;
    void HideCarUI() override;

    void onStart() override;
    // Keys and controllers: "EnterVehicleButton" leaves the vehicle the hero sits in, or
    // enters the one in reach while the get-in button shows.
    void onFrame() override;

private:
    void findHolder();
};
