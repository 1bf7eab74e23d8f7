#pragma once
// A gangster going round a loop of points on the navigation mesh (missions place them).
#include "combat/LoopWalk.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {
class NavMeshAgent;
}

class GangsterWalk : public fc::Component {
    FC_COMPONENT(GangsterWalk, fc::Component)
public:
    loopwalk::Points points;
    int32_t destPoint = 0;
    float DistanceFromTarget = 0; // held
    fc::Handle<fc::NavMeshAgent> agent;
    bool CanMoveToPlayer = false; // set, the loop waits
    fc::Vec3 TargetPosition{0};   // held

    void GotoNextPoint();

    void onStart() override;
    void onPhysicsStep() override;
};
