#pragma once
// On every car the hero can enter: hands the car from the traffic (or from rest) to the
// player and back. Entering seats the hero with a glide and the seat animation, switches the
// hero's physics and ragdoll off and the kit's drive, camera and controls on; leaving
// reverses it and parks the car. The sequences and the hooks are virtual so that the taxi
// car can extend them.
#include "vehicles/DriveAble.h"
#include "vehicles/SeatHelper.h"

#include <vector>

namespace fc {
class CarController;
class TrafficAntiRollBar;
class TrafficCarAI;
class TrafficCarDriver;
} // namespace fc

class DriverSelector;

class CarHelper : public SeatHelper, public DriveAble {
    FC_COMPONENT(CarHelper, SeatHelper)
public:
    fc::Handle<fc::TrafficCarDriver> trafficCar;
    fc::Handle<fc::TrafficCarAI> trafficAI;
    std::vector<fc::Handle<fc::TrafficAntiRollBar>> frontTyre;
    fc::Handle<fc::CarController> carController;
    ObjectRef getInCol;
    fc::Handle<DriverSelector> driver;
    fc::Handle<fc::Animator> leftDoor;
    ObjectRef kitWheelColliders, kitWheelModel, com, chasis;
    std::vector<ObjectRef> trafficWheelModels;
    bool isMissionCar = false;
    bool ifPlayerDriver = false;

    static constexpr float kContactDamage = 20; // what one knock of the car does (a bullet's worth)

    void GetIn() override { GetInCar(); }
    void GetOut() override { GetOutCar(); }
    bool IsDriveAble() override { return true; }
    virtual void GetInCar();
    virtual void GetOutCar();

    void SetDrivePhysics();
    void SetTrafficPhysics();
    // Delayed calls.
    void EnableCar();
    void DisableCar();
    void StartGetOf();
    void EnableGetInCol();
    void SetCharaterFall() {}
    void CompleteWithDelay();

    void onStart() override;
    void onContactEnter(const fc::Contact& contact) override;
    void onTriggerExit(fc::Collider& other) override;
    void onTriggerStay(fc::Collider& other) override;
    void onTriggerEnter(fc::Collider& other) override;

private:
    void switchTraffic(bool on);
    void trafficWheels(bool on);
    void switchCameras(bool toCar);
};
