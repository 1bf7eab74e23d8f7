#pragma once
// On every motorbike the hero can ride: takes it from the traffic, seats the hero and hands
// the bike's own Vehicle the player's input; leaving parks it.
#include "platform/core/Component.h"
#include "vehicles/DriveAble.h"
#include "vehicles/SeatHelper.h"

#include <vector>

namespace fc {
class Collider;
class TrafficAntiRollBar;
class TrafficCarAI;
class TrafficCarDriver;
} // namespace fc

class Vehicle;

class BikeHelper : public SeatHelper, public DriveAble {
    FC_COMPONENT(BikeHelper, SeatHelper)
public:
    fc::Handle<Vehicle> bike;
    fc::Handle<fc::TrafficCarDriver> trafficRider;
    fc::Handle<fc::TrafficCarAI> trafficAI;
    std::vector<fc::Handle<fc::TrafficAntiRollBar>> frontTyre;
    fc::Handle<fc::Animator> bikeAnim;
    ObjectRef carPhyics, aiPhysics;
    fc::Handle<fc::Collider> aiCollider;

    void GetIn() override { GetInCar(); }
    void GetOut() override { GetOutCar(); }
    bool IsDriveAble() override { return true; }
    virtual void GetInCar();
    virtual void GetOutCar();
    void EnableCar();
    void EnableIsKinematic();
    void DisableCar();
    void StartGetOf();

    void onStart() override;
};
