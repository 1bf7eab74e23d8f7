#pragma once
// The taxi: a car the hero enters like any other, which starts a taxi mission on entry and
// fails it on exit. Parked 2 s in the running mission's stop it reports the step; it holds
// itself still while a passenger gets in or out and opens the rear door on that side.
#include "vehicles/CarHelper.h"

class DestructibleProp;

class TaxiHelper : public CarHelper {
    FC_COMPONENT(TaxiHelper, CarHelper)
public:
    ObjectRef taxiPointRight, taxiPointLeft; // where a passenger walks to, by each rear door
    float parkTime = 0;
    bool passangerIsPicked = false;
    bool pointSet = false;
    fc::Handle<fc::Rigidbody> rigid;
    fc::Handle<fc::Animator> doorBL, doorBR;
    ObjectRef backSitPos;
    fc::Handle<DestructibleProp> dp;

    static constexpr float kParkSeconds = 2;
    static constexpr float kStopDrag = 100;
    static constexpr float kDriveDrag = 0.05f;
    static constexpr float kHoldSeconds = 6;

    // The taxi of a kit car controller (on its object or above it); null for another car.
    static TaxiHelper* of(fc::CarController* car);

    void GetInCar() override;
    void GetOutCar() override;
    void StopCar();
    void ReleaseCar();
    void OpenPassangerLeftDoor();
    void OpenPassangerRightDoor();

    void onStart() override;
    void onTriggerExit(fc::Collider& other) override;
    void onTriggerStay(fc::Collider& other) override;
    void onTriggerEnter(fc::Collider& other) override;

private:
    void park(fc::GameObject& stop);
    double parkedAt_ = -1; // the step last counted
};
