#pragma once
// On each armed vehicle (the tank, the armoured car): the hero gets in by disappearing into
// it. The vehicle gets the orbit camera, which follows its turret, and its own controls; its
// drive (the tank's tracks or the car's wheels) is handed to the player. Leaving puts the
// hero back at the entry point and the hero's view where the vehicle's was. It also breaks
// what it rams.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "vehicles/DriveAble.h"

class DestructibleProp;
class ThirdPersonController;
class VehicalSwitcher;

class ArmedVehicleHelper : public fc::Component, public DriveAble {
    FC_COMPONENT(ArmedVehicleHelper, fc::Component)
public:
    fc::Handle<fc::GameObject> getInObj; // the entry point, also its trigger
    fc::Handle<VehicalSwitcher> switcher;
    fc::Handle<ThirdPersonController> controller;
    bool isArmouredVehicle = false;
    bool isTank = false;
    fc::Handle<DestructibleProp> dp; // the last destructible met

    static constexpr float kEnableDelay = 1.2f;
    static constexpr float kGetInColDelay = 3;

    void GetIn() override { GetInVehicle(); }
    void GetOut() override { GetOutVehicle(); }
    bool IsDriveAble() override { return true; }
    void GetInVehicle();
    void GetOutVehicle();
    // Delayed calls.
    void EnableCar();
    void EnableGetInCol();
    // True while the hero drives it.
    bool driven() const { return driven_; }

    void onStart() override;
    void onTriggerEnter(fc::Collider& other) override;
    void onContactEnter(const fc::Contact& contact) override;

private:
    void handControls(bool toPlayer);
    void switchToVehicleView(VehicalSwitcher& s);
    void switchToHeroView(VehicalSwitcher& s);
    void heroPhysics(bool dynamic, bool colliderOn);
    bool driven_ = false;
};
