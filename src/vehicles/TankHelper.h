#pragma once
// The drivable of a tank driven by the tank kit (`tankObj` of the switcher: its drive and
// camera): entering hides the hero and switches the kit, the wheels and the exhaust on;
// leaving puts the hero at the exit point and switches them off again.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "vehicles/DriveAble.h"

#include <string>

class VehicalSwitcher;

class TankHelper : public fc::Component, public DriveAble {
    FC_COMPONENT(TankHelper, fc::Component)
public:
    std::string Name = "Tank";
    fc::Handle<VehicalSwitcher> switcher;
    fc::Handle<fc::GameObject> getOutPos, getInObj, wheelCollider, exaust;

    static constexpr float kDisableDelay = 4;

    void GetIn() override { GetInTank(); }
    void GetOut() override { GetOutTank(); }
    bool IsDriveAble() override { return true; }
    void GetInTank();
    void GetOutTank();
    void DisableComponents(); // delayed call

    void onStart() override;

private:
    fc::GameObject* kitCamera() const;
};
