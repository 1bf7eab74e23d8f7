#pragma once
// How a kit character runs after something: along a route on the navigation mesh, planned
// again every `replanSeconds` or when the target has moved `replanDistance` metres, heading
// for the route's next corner; straight at the target when there is no mesh or no route.
// Plain data owned by the chasing component; main thread only.
#include "platform/math/Math.h"

#include <vector>

namespace fc {

class Engine;

class NpcChase {
public:
    float replanSeconds = 0.5f;
    float replanDistance = 2;   // metres the target moves before a new route
    float cornerReached = 0.4f; // metres from a corner (flat) at which the next one counts

    // The flat unit heading from `from` toward the next point of the chase after `to`; zero
    // when `from` stands on the target.
    Vec3 heading(Engine& engine, const Vec3& from, const Vec3& to);
    // The corners of the current route, start first; empty when chasing straight.
    const std::vector<Vec3>& route() const { return route_; }
    bool onRoute() const { return !route_.empty(); }
    // Forgets the route: the next heading plans a new one.
    void reset();

private:
    std::vector<Vec3> route_;
    size_t next_ = 0;
    double plannedAt_ = -1;
    Vec3 plannedTo_{0};
};

} // namespace fc
