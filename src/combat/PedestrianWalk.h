#pragma once
// A mission walker going round a loop of points on the navigation mesh. Pulled by the rope
// it turns into a loose body thrown toward the hero, and stays one.
#include "combat/LoopWalk.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace fc {
class NavMeshAgent;
}

class PedestrianWalk : public fc::Component {
    FC_COMPONENT(PedestrianWalk, fc::Component)
public:
    static constexpr float kPullImpulse = 50; // per unit from the walker to the hero

    loopwalk::Points points;
    int32_t destPoint = 0;
    float DistanceFromTarget = 0; // held
    fc::Handle<fc::NavMeshAgent> agent;
    bool CanMoveToPlayer = false; // pulled: the loop is over
    fc::Vec3 TargetPosition{0};   // where the hero stood at the pull

    void MoveTowardsPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition);
    // Named form: the catch argument of level/RopeCatchArg.h.
    void MoveTowardsPlayerByName(const std::string& arg);
    void GotoNextPoint();
    void ResetRope(); // hides the launcher's rope

    void onStart() override;
    void onPhysicsStep() override;
};
