#pragma once
// The roads and pavements traffic moves on, as plain data the game hands the traffic kit:
// directed lanes joined through junctions, and a walk graph whose crossing edges cross
// roads. World metres. `finish` checks it and builds the lookups the agents use.
#include "platform/kits/TrafficSegmentGrid.h"
#include "platform/math/Math.h"

#include <string_view>
#include <vector>

namespace fc {

struct TrafficLane {
    Vec3 start{0}, end{0};
    float speed = 10;      // metres per second
    float width = 3.5f;    // metres
    int junction = -1;     // the junction at `end`, -1 when none
    std::vector<int> next; // lanes a car may take at `end`
    float length() const { return glm::length(end - start); }
    Vec3 direction() const { return normalizedOrZero(end - start); }
};

struct TrafficJunction {
    Vec3 center{0};
    float radius = 8; // metres: the box cars reserve before they enter
};

struct TrafficWalkEdge {
    int a = 0, b = 0;
    bool crossing = false; // crosses a road (a zebra): walkers look for cars first
    float dip = 0;         // metres the road lies below the ends (the kerb height)
};

struct TrafficGraph {
    std::vector<TrafficLane> lanes;
    std::vector<TrafficJunction> junctions;
    std::vector<Vec3> walkNodes;
    std::vector<TrafficWalkEdge> walkEdges;
    // Built by finish(): the edges at each walk node.
    std::vector<std::vector<int>> walkEdgesAt;

    // Drops what cannot be used (a lane shorter than 1 m, links and edges to missing ids),
    // logging each with `owner`, and builds the lookups. Returns the number of problems.
    int finish(std::string_view owner);
    bool hasLanes() const { return !lanes.empty(); }
    bool hasWalks() const { return !walkEdges.empty(); }
    // The pavement edge (not a crossing) nearest `p` on the ground plane, and in `t` the
    // fraction from its node a of the point nearest `p`; -1 when there is none.
    int nearestWalkEdge(const Vec3& p, float& t) const;
    // The usable lane (speed above 0) nearest `p` on the ground plane, with the fraction
    // along it in `t`; -1 when there is none.
    int nearestLane(const Vec3& p, float& t) const;

private:
    // Built by finish(); before it the lookups scan every lane and edge.
    TrafficSegmentGrid laneGrid_, walkGrid_;
};

// Fraction along a..b of the point nearest p (ground plane), and in `distance` how far.
float nearestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p, float& distance);

// The curve a car drives through the junction from lane `from` into lane `to`: a quadratic
// Bezier from the end of one to the start of the other, its control point where their lines
// meet (the middle of the gap for straight-on).
struct TrafficTurn {
    Vec3 p0{0}, p1{0}, p2{0};
    float length = 0;
    Vec3 at(float t) const;
    Vec3 tangent(float t) const; // not normalised
    static TrafficTurn between(const TrafficLane& from, const TrafficLane& to);
};

} // namespace fc
