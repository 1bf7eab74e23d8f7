#pragma once
// The geometry and the driving of the runner's goto line: where to head along a route line's
// points, and the pedals and wheel that take a car there. Plain functions on positions, so
// the bot stays a reader of the scene that acts only through the input layer.
#include "platform/math/Math.h"

#include <cmath>
#include <vector>

namespace fc {
struct TrafficGraph;
struct TrafficSnapshot;
} // namespace fc

namespace botroute {

// Ground-plane (x, z) distances throughout: a route line floats above the road.
struct Aim {
    fc::Vec3 point{0}; // the point to head for
    float left = 0;    // the route's length from the nearest point on it to its end
    float at = 0;      // the route's length up to the nearest point
    float off = 0;     // how far `from` is from that point
};
// The point `ahead` metres on along the route past the point nearest `from` (the route's end
// when less is left); a route of one point is that point. An empty route aims at `from`.
// With `after` (an earlier `at`), the nearest point is searched near it only, so a route
// that passes close to itself (round a block) is not cut short.
Aim along(const std::vector<fc::Vec3>& route, fc::Vec3 from, float ahead, float after = -INFINITY);

// The car as the bot sees it: where it is, which way its nose points (flat, unit), and its
// speed along that direction in metres per second (negative reversing).
struct Car {
    fc::Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0};
    float speed = 0;
};
struct Pedals {
    float throttle = 0; // the throttle axis, -1..1 (below 0 brakes, then reverses)
    float steer = 0;    // the steering axis, -1..1, positive right
    bool brake = false; // the brake button
};
// Toward `aim` with `left` metres of route to go: as fast as the bend up to `further` (a
// point beyond the aim) allows, slowing to arrive, braking when too fast.
Pedals driveTo(const Car& car, fc::Vec3 aim, fc::Vec3 further, float left);
// How far ahead a driver at that speed looks along the route.
float lookAhead(float speed);

// A road route for a car at `from` heading `forward` to `to`: along the lanes the traffic
// drives (the right way, turning at junctions on the traffic's curves), from the lane the car
// stands on or beside (one running its way first) to the lane nearest `to`, then `to`. Just
// `to` when the graph has no lanes or none leads there.
std::vector<fc::Vec3> laneRoute(const fc::TrafficGraph& graph, fc::Vec3 from, fc::Vec3 forward,
                                fc::Vec3 to);

// The ground distance to the nearest traffic car in the car's way (ahead, within `width`
// of its line, up to `range` metres); `range` when none.
float clearAhead(const std::vector<fc::TrafficSnapshot>& traffic, const Car& car, float width,
                 float range);

// The signed angle in degrees from `forward` to `to` on the ground, positive toward `right`.
float angleTo(fc::Vec3 forward, fc::Vec3 right, fc::Vec3 to);

} // namespace botroute
