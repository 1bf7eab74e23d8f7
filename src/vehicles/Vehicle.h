#pragma once
// A car or motorcycle on wheel colliders that the game drives itself: anti-roll, overturn
// recovery, air control, a crash that can kill its driver and a simple waypoint autopilot.
// The hero's driving hold seats the hero in it through VehicleSeat. A motorcycle with a
// driver runs its drive and lean under the player's input as it does on autopilot.
#include "level/VehicleSeat.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace fc {
class Rigidbody;
class WheelCollider;
} // namespace fc

class ThirdPersonController;

enum class VehicleType { Car = 0, Motorcycle = 1 };
namespace fc {
template <>
struct EnumNames<VehicleType> {
    static constexpr const char* names[] = {"Car", "Motorcycle"};
};
} // namespace fc

class Vehicle : public fc::Component, public VehicleSeat {
    FC_COMPONENT(Vehicle, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    VehicleType TypeOfVehicle = VehicleType::Car;
    float horizontal = 0, vertical = 0;
    bool _break = false;
    float MaxVelocity = 60;
    float TorqueForce = 2000;
    float BreakForce = 8000;
    float Friction = 200;
    float AntiRoll = 50000;
    float WheelRotationVelocity = 5;
    float WheelAngleMax = 45;
    float MotocycleAngleMax = 30;
    ObjectRef SteeringWheel, MotorcycleBodyPivot, MotorcycleRotZ;
    float RotZ = 0;
    ObjectRef PlayerLocation, LeftHandPositionIK, RightHandPositionIK, LeftFootPositionIK,
        RightFootPositionIK;
    bool AirControl = false;
    float InAirForce = 0;
    int32_t WhatIsGround = 1 << 0 | 1 << 8;
    ObjectRef CenterOfMassPosition;
    std::vector<fc::Handle<fc::WheelCollider>> WheelColliders;
    std::vector<ObjectRef> Wheels;
    bool KillPlayerWhenHitsTooHard = false;
    float VelocityToKillPLayer = 30;
    bool CheckOverturned = false;
    fc::Vec3 OverturnedCheckOfsset{0}, OverturnedCheckScale{1, 0.5f, 1};
    bool IsOverturned = false, IsOn = false, OnFloor = false, ControllRotation = false;
    ObjectRef VehicleMesh;
    bool GenerateOnStart = false;
    bool isAI = false;
    std::vector<ObjectRef> wayPoints;
    ObjectRef currentWaypoint;
    int32_t currentIndex = 0;
    float distance = 0;
    bool destinationReached = false;
    fc::Handle<ThirdPersonController> pl;

    static constexpr float kFloorRay = 5;
    static constexpr float kWaypointReach = 3;
    static constexpr float kStraightenBelow =
        0.2f; // |steering| at or below: wheels return 4x as fast

    // VehicleSeat
    fc::Transform* SeatLocation() override;
    int32_t SeatVehicleType() const override { return static_cast<int32_t>(TypeOfVehicle); }
    fc::Vec3 SeatVelocity() const override;
    fc::Vec3 SeatPosition() const override;
    void SetDriverIn(bool on) override { IsOn = on; }

    void AutoPilot();
    void Drive(float dt);
    void AntiRollStep();
    void MotorcycleLean(float dt);
    float steerAngle() const { return steerAngle_; }

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactEnter(const fc::Contact& contact) override;

private:
    fc::Rigidbody* body() const;
    void floorTest(float dt);
    void overturnTest(float dt);
    void uprightBy(float fraction);
    void makeCollisionCopy();
    fc::Handle<fc::Rigidbody> rb_;
    fc::Handle<fc::GameObject> collisionCopy_;
    float steerAngle_ = 0;
    fc::Vec3 floorNormal_{0, 1, 0}, floorPoint_{0};
};
