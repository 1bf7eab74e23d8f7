#pragma once
// What the city's free hover car and hovercraft share: entered through the drivable
// contract like the cars, with the seat glide and the hero's physics and ragdoll off while
// seated, but driven by the hovercraft kit and its touch buttons (cleared on every entry
// and exit) instead of the car kit and the traffic.
#include "vehicles/DriveAble.h"
#include "vehicles/SeatHelper.h"

namespace fc {
class HoverCraft;
}

class FreeHoverSeat : public SeatHelper, public DriveAble {
    FC_COMPONENT(FreeHoverSeat, SeatHelper)
public:
    fc::Handle<fc::HoverCraft> craft; // the kit's drive; found on the object when unset
    ObjectRef controls;               // the kit's touch buttons, shown while seated
    bool ifPlayerDriver = false;

    bool IsDriveAble() override { return true; }
    // Delayed calls.
    virtual void EnableCar() { finishEntry(true); }
    void DisableCar();
    void StartGetOf();
    void EnableIsKinematic();

    void onStart() override;

protected:
    // Weapons dropped, rope let go, view and buttons handed over; false without a hero.
    bool beginEntry();
    // The view and buttons handed back; false without a hero.
    bool beginExit();
    void clearButtons();
    // Hero collider and bones off and the vehicle dynamic; `heroKinematic` now or 0.2 s later.
    void finishEntry(bool heroKinematicNow);
};
