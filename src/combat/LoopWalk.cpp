/*
 * Drives a navigation agent round a list of points for components that own the state and pass it
 * in by reference. `start` settles the agent and sends it off, then `step` must be called
 * repeatedly to notice arrivals. Both go through `goToNextPoint`, which leaves `destPoint` naming
 * the point after the one being walked to.
 */
#include "combat/LoopWalk.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

namespace loopwalk {

void start(fc::Component& owner, fc::Handle<fc::NavMeshAgent>& agent, const Points& points,
           int32_t& destPoint) {
    if (!agent)
        if (auto* own = owner.gameObject().getComponent<fc::NavMeshAgent>())
            agent = own->handleAs<fc::NavMeshAgent>();
    fc::NavMeshAgent* a = agent.get();
    if (!a) {
        fc::logError(owner.classInfo().name + " on \"" + owner.gameObject().name +
                     "\": no navigation agent; it stands still");
        return;
    }
    a->autoBraking = false;
    if (points.size() < 2) {
        fc::logError(owner.classInfo().name + " on \"" + owner.gameObject().name +
                     "\": a loop needs at least two points, it has " +
                     std::to_string(points.size()) + "; it stands still");
        return;
    }
    goToNextPoint(a, points, destPoint);
}

void goToNextPoint(fc::NavMeshAgent* agent, const Points& points, int32_t& destPoint) {
    if (points.size() < 2 || !agent || !agent->isActiveAndEnabled()) return;
    // An index outside the list, such as 7 with 4 points, restarts at 0 instead of reading past
    // the end.
    if (destPoint < 0 || destPoint >= static_cast<int32_t>(points.size())) destPoint = 0;
    if (const fc::GameObject* p = points[static_cast<size_t>(destPoint)].get())
        agent->SetDestination(p->transform().position());
    // With 3 points, 2 is followed by (2 + 1) % 3 = 0. The index moves on even if the point's
    // object is gone, so the next call tries another.
    destPoint = (destPoint + 1) % static_cast<int32_t>(points.size());
}

void step(fc::NavMeshAgent* agent, const Points& points, int32_t& destPoint) {
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    // A pending path is ruled out first, since the distance may not yet belong to the new point
    // and could pass for an arrival.
    if (!agent->pathPending() && agent->remainingDistance() < kArrival)
        goToNextPoint(agent, points, destPoint);
}

} // namespace loopwalk
