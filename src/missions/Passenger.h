#pragma once
// A taxi fare: walks to the taxi's nearer rear door, climbs onto the back seat, and at the
// drop-off gets out and walks to the stop's first spot, where it goes away. The steps chain
// through delayed calls and report to the running taxi mission.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Animator;
class CapsuleCollider;
class Rigidbody;
} // namespace fc

class TaxiHelper;

class Passenger : public fc::Component {
    FC_COMPONENT(Passenger, fc::Component)
public:
    bool move = false;
    fc::Handle<fc::GameObject> target;
    fc::Handle<fc::Rigidbody> rigid;
    fc::Handle<fc::Animator> anim;
    fc::Handle<TaxiHelper> taxi;
    bool targetLeft = false, targetRight = false; // which rear door
    fc::Handle<fc::CapsuleCollider> colider;
    bool RideCompleted = false; // it has reached the taxi once
    bool isSit = false;

    static constexpr float kArrive = 1.2f; // metres from the target that count as there
    static constexpr float kTurnRate = 5;  // rotation interpolation per second
    static constexpr float kWalkSpeed = 1; // metres a second
    static constexpr float kSitDelay = 0.75f;
    static constexpr float kSitTween = 0.25f;
    static constexpr float kFreezeDelay = 1;
    static constexpr float kWalkOffDelay = 1;
    static constexpr float kReportDelay = 2.5f;

    void GetinCar();
    void LeaveCarPassanger(fc::GameObject* to);
    void GetOutCar();
    void SetMovePassanger();
    void GetInSitPosition();
    void FreezePhysics();
    void UpdateMissionStatus();
    void InitializePasanger(fc::GameObject* to, bool left, bool right, TaxiHelper* car);
    void SetTarget(fc::GameObject* to, bool left, bool right, TaxiHelper* car);

    void onStart() override;
    void onFrame() override;

private:
    void walk();
    void arrive();
    void openDoor();
    void setKinematic(bool on);
    bool reportDue_ = false; // out of the car, the drop-off not yet reported
};
