#pragma once
// On every bicycle: seats the hero with the glide, gives the hero a rider logic of the
// bicycle kit made from the bicycle's own and hands it the pedals, then switches the kit's
// parts on; leaving takes them back and parks the bicycle. Nobody on it, it stands still.
#include "vehicles/DriveAble.h"
#include "vehicles/SeatHelper.h"

namespace fc {
class BicyclePedals;
class BicycleRider;
class BicycleSkids;
class BicycleSounds;
class BicycleSuspension;
} // namespace fc

class BicycleHelper : public SeatHelper, public DriveAble {
    FC_COMPONENT(BicycleHelper, SeatHelper)
public:
    fc::Handle<fc::BicycleRider> biker;
    fc::Handle<fc::BicyclePedals> pedals;
    fc::Handle<fc::BicycleSuspension> rearSuspension;
    fc::Handle<fc::BicycleSounds> sounds;
    fc::Handle<fc::BicycleSkids> skids;
    ObjectRef character;
    bool isCharacterOn = false;

    static constexpr float kDistanceToPoint = 50;

    void GetIn() override { GetInCycle(); }
    void GetOut() override { GetOutCycle(); }
    bool IsDriveAble() override { return true; }
    void GetInCycle();
    void GetOutCycle();
    // Delayed calls.
    void EnableCar();
    void EnableIsKinematic();
    void EnableComponents();
    void DisableCar();
    void StartGetOf();
    // The rider logic the hero carries while riding, if any.
    fc::BicycleRider* heroRider() const;

    void onStart() override;
    void onFrame() override;

private:
    void setKitOn(bool on);
    void stopBicycle();
    bool riding_ = false;
};
