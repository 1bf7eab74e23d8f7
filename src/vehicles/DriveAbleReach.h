#pragma once
// On the hero: keeps the drivable whose "GetIn" trigger (or "Car" trigger) the hero touches
// and shows the switcher's get-in button while the hero is free to enter. It stands in for
// the roster helper's reach until that helper exists; both answer through DriveAbleHolder.
#include "platform/core/Component.h"
#include "vehicles/DriveAble.h"

class VehicalSwitcher;

class DriveAbleReach : public fc::Component, public DriveAbleHolder {
    FC_COMPONENT(DriveAbleReach, fc::Component)
public:
    fc::Handle<DriveAble> currentDriveAble;

    DriveAble* CurrentDriveAble() override { return currentDriveAble.get(); }

    void onFrame() override;
    void onTriggerEnter(fc::Collider& other) override;
    void onTriggerExit(fc::Collider& other) override;

private:
    bool heroSeated() const;
    void showButton(bool on);
    bool wasSeated_ = false;
};
