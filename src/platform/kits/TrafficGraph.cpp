/*
 * Checks the road and pavement data, then answers geometric questions about it. `finish` drops or
 * disables bad entries and builds the per-node edge lists and both grids from what is left; these
 * hold indices and copied ends, so they go stale if lanes, nodes or edges change afterwards.
 * `nearestLane` and `nearestWalkEdge` ask a grid, or scan the lists while it is empty, and both
 * ways measure with `nearestOnSegment`. The turn curve needs nothing but its two lanes.
 */
#include "platform/kits/TrafficGraph.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fc {

namespace {
bool validIndex(int i, size_t n) {
    return i >= 0 && static_cast<size_t>(i) < n;
}
} // namespace

int TrafficGraph::finish(std::string_view owner) {
    int problems = 0;
    const std::string who = "traffic graph of \"" + std::string(owner) + "\": ";
    for (size_t i = 0; i < lanes.size(); ++i) {
        TrafficLane& l = lanes[i];
        // NaN fails every `<` test, so the finite check is what catches it. The lane keeps its
        // slot because links name lanes by index; speed 0 is what takes it out of the lookups.
        if (l.length() < 1.0f || !std::isfinite(l.length())) {
            logError(who + "lane " + std::to_string(i) + " is shorter than 1 m; no car uses it");
            l.next.clear();
            l.speed = 0;
            ++problems;
        }
        if (l.junction >= 0 && !validIndex(l.junction, junctions.size())) {
            logError(who + "lane " + std::to_string(i) + " names missing junction " +
                     std::to_string(l.junction));
            l.junction = -1;
            ++problems;
        }
        std::erase_if(l.next, [&](int n) {
            if (validIndex(n, lanes.size())) return false;
            logError(who + "lane " + std::to_string(i) + " leads to missing lane " +
                     std::to_string(n));
            ++problems;
            return true;
        });
    }
    // Needs its own pass: by now each link left is a valid index, and unusable lanes have speed 0
    // even when they come later in the list than the lane leading to them.
    for (TrafficLane& l : lanes) // nobody turns into an unusable lane
        std::erase_if(l.next, [&](int n) { return lanes[static_cast<size_t>(n)].speed <= 0; });
    std::erase_if(walkEdges, [&](const TrafficWalkEdge& e) {
        const bool bad =
            !validIndex(e.a, walkNodes.size()) || !validIndex(e.b, walkNodes.size()) || e.a == e.b;
        if (bad) {
            logError(who + "walk edge " + std::to_string(e.a) + "-" + std::to_string(e.b) +
                     " joins missing or equal nodes; dropped");
            ++problems;
        }
        return bad;
    });
    // Dropping edges shifts the indices of those after them, so the node lists and the grid have
    // to be built after that.
    walkEdgesAt.assign(walkNodes.size(), {});
    for (size_t i = 0; i < walkEdges.size(); ++i) {
        walkEdgesAt[static_cast<size_t>(walkEdges[i].a)].push_back(static_cast<int>(i));
        walkEdgesAt[static_cast<size_t>(walkEdges[i].b)].push_back(static_cast<int>(i));
    }
    laneGrid_.build(lanes.size(), [&](size_t i, Vec3& a, Vec3& b) {
        a = lanes[i].start, b = lanes[i].end;
        return lanes[i].speed > 0;
    });
    walkGrid_.build(walkEdges.size(), [&](size_t i, Vec3& a, Vec3& b) {
        const TrafficWalkEdge& e = walkEdges[i];
        a = walkNodes[static_cast<size_t>(e.a)], b = walkNodes[static_cast<size_t>(e.b)];
        return !e.crossing; // nobody starts in the road
    });
    return problems;
}

Vec3 TrafficTurn::at(float t) const {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vec3 TrafficTurn::tangent(float t) const {
    return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

TrafficTurn TrafficTurn::between(const TrafficLane& from, const TrafficLane& to) {
    TrafficTurn c;
    c.p0 = from.end;
    c.p2 = to.start;
    const Vec3 d0 = from.direction(), d1 = to.direction();
    // Where the two lane lines meet (in the ground plane); straight on: the middle.
    const float cross = d0.x * d1.z - d0.z * d1.x;
    c.p1 = (c.p0 + c.p2) * 0.5f;
    // For level lanes `cross` is the sine of the angle between them, so under about 11.5 degrees
    // the midpoint stays. Example: an end at (0,0,0) heading +x and a start at (5,0,5) heading +z
    // give cross 1 and s 5, so p1 is (5,0,0). A meeting point behind the end, or 60 m or more
    // ahead, is refused.
    if (std::abs(cross) > 0.2f) {
        const Vec3 w = c.p2 - c.p0;
        const float s = (w.x * d1.z - w.z * d1.x) / cross;
        if (s > 0 && s < 60) c.p1 = c.p0 + d0 * s;
    }
    float len = 0;
    Vec3 prev = c.p0;
    for (int i = 1; i <= 8; ++i) {
        const Vec3 p = c.at(static_cast<float>(i) / 8);
        len += glm::length(p - prev);
        prev = p;
    }
    c.length = len;
    return c;
}

} // namespace fc

namespace fc {

float nearestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p, float& distance) {
    const Vec3 ab{b.x - a.x, 0, b.z - a.z};
    // The floor on the divisor makes a zero-length segment give t = 0, its start, instead of
    // dividing by zero. Example: a (0,0,0), b (10,0,0), p (4,0,3) give 40 / 100 = 0.4 and a
    // distance of 3.
    const float t =
        std::clamp(glm::dot(Vec3(p.x - a.x, 0, p.z - a.z), ab) / std::max(1e-4f, glm::dot(ab, ab)),
                   0.0f, 1.0f);
    distance = std::hypot(a.x + ab.x * t - p.x, a.z + ab.z * t - p.z);
    return t;
}

int TrafficGraph::nearestLane(const Vec3& p, float& t) const {
    if (!laneGrid_.empty()) return laneGrid_.nearest(p, t);
    int lane = -1;
    float best = 1e30f;
    for (size_t k = 0; k < lanes.size(); ++k) {
        if (lanes[k].speed <= 0) continue;
        float d = 0;
        const float at = nearestOnSegment(lanes[k].start, lanes[k].end, p, d);
        if (d < best) best = d, t = at, lane = static_cast<int>(k);
    }
    return lane;
}

int TrafficGraph::nearestWalkEdge(const Vec3& p, float& t) const {
    if (!walkGrid_.empty()) return walkGrid_.nearest(p, t);
    int edge = -1;
    float best = 1e30f;
    for (size_t k = 0; k < walkEdges.size(); ++k) {
        const TrafficWalkEdge& e = walkEdges[k];
        if (e.crossing) continue; // nobody starts in the road
        float d = 0;
        const float at = nearestOnSegment(walkNodes[static_cast<size_t>(e.a)],
                                          walkNodes[static_cast<size_t>(e.b)], p, d);
        if (d < best) best = d, t = at, edge = static_cast<int>(k);
    }
    return edge;
}

} // namespace fc
