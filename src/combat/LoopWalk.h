#pragma once
// The loop walk that Patrol, PedestrianWalk and GangsterWalk share: a navigation agent sent
// round a closed list of points, on to the next one once it is within kArrival of the last.
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace fc {
class Component;
class GameObject;
class NavMeshAgent;
} // namespace fc

namespace loopwalk {

using Points = std::vector<fc::Handle<fc::GameObject>>;
inline constexpr float kArrival = 0.5f; // metres left on the path when the next point is taken

// Before the first frame: the object's own agent when the field is empty, automatic braking
// off, and the first point. A route of fewer than two points stands still, logged once with
// the object's name.
void start(fc::Component& owner, fc::Handle<fc::NavMeshAgent>& agent, const Points& points,
           int32_t& destPoint);
// Sends the agent to points[destPoint] and advances destPoint, wrapping after the last;
// nothing without a route or a live agent.
void goToNextPoint(fc::NavMeshAgent* agent, const Points& points, int32_t& destPoint);
// The physics step: the next point once the agent, on the mesh, has arrived.
void step(fc::NavMeshAgent* agent, const Points& points, int32_t& destPoint);

} // namespace loopwalk
