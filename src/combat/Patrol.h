#pragma once
// A patrol car: a kinematic body driven round a loop of points by its navigation agent on
// the road area, its thrusters (`Boosters`) showing. The rope launcher catches it (tag
// "Car") through the RopeCatchable face: it becomes a loose body yanked toward the hero and
// drives its loop again 4.5 s later. It keeps to its lane's traffic: it holds back behind a
// car or person just ahead (for at most kYieldTime, so two that wait on each other part).
#include "combat/LoopWalk.h"
#include "hero/RopeCatchable.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace fc {
class NavMeshAgent;
struct Contact;
} // namespace fc

class Patrol : public fc::Component, public RopeCatchable {
    FC_COMPONENT(Patrol, fc::Component)
public:
    static constexpr float kExplosionForce = 10000;
    static constexpr float kPullImpulse = 500; // per unit from the car to the hero
    static constexpr float kResetControlDelay = 4;
    static constexpr float kYieldAhead = 9;   // metres ahead it holds back from traffic
    static constexpr float kYieldSide = 1.6f; // metres to the side that count as ahead
    static constexpr float kYieldTime = 3;    // seconds it holds back before it drives on

    fc::Handle<fc::GameObject> Boosters; // thruster effects, hidden while caught
    loopwalk::Points points;
    int32_t destPoint = 0;
    int32_t HitToPlayerCount = 0; // 1 once the caught car has struck the hero
    float DistanceFromTarget = 0; // held
    fc::Handle<fc::NavMeshAgent> agent;
    bool CanMoveToPlayer = false; // caught: the loop waits
    bool CanGetHit = true;        // held
    bool startDriving = true;     // drives its loop
    fc::Vec3 TargetPosition{0};   // where the hero stood at the catch

    void MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) override;
    // The launcher's and the runner's form: the catch argument of level/RopeCatchArg.h.
    void MoveToPlayerByName(const std::string& arg);
    void GotoNextPoint();
    void ResetRope();    // hides the launcher's rope; control comes back 4 s later
    void ResetControl(); // thrusters, kinematic body, agent and loop back

    void onStart() override;
    void onPhysicsStep() override;
    void onContactEnter(const fc::Contact& contact) override;

private:
    // Traffic (other than itself) close ahead along its heading.
    bool trafficAhead();
    float yieldFor_ = 0;
};
