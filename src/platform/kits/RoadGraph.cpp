/*
 * Finds the shortest drive over a graph of one-way edges. The constructor drops bad edges and
 * packs the rest into outgoing lists per node. A query snaps the car to an edge, gathers goal
 * nodes near the target and runs an A* search, whose parent links walk() turns into points. The
 * const queries write to shared scratch arrays, so one router must not serve two threads at once.
 */
#include "platform/kits/RoadGraph.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace fc {

namespace {

Vec2 roadFlat(const Vec3& v) {
    return {v.x, v.z};
}

} // namespace

RoadRouter::RoadRouter(RoadGraph graph) : graph_(std::move(graph)) {
    const int n = static_cast<int>(graph_.nodes.size());
    std::vector<int> count(static_cast<size_t>(n) + 1, 0);
    for (const auto& e : graph_.edges) {
        if (e[0] < 0 || e[0] >= n || e[1] < 0 || e[1] >= n) {
            logError("RoadRouter: edge " + std::to_string(e[0]) + " -> " + std::to_string(e[1]) +
                     " names a missing node (of " + std::to_string(n) + "); left out");
            continue;
        }
        // Edge numbers used later, such as RoadSpot's, index valid_ and not graph_.edges; the two
        // differ once an edge has been left out.
        valid_.push_back(e);
        ++count[static_cast<size_t>(e[0])];
    }
    edgeCount_ = valid_.size();
    firstOut_.assign(static_cast<size_t>(n) + 1, 0);
    // Running totals of the counts: 2, 0 and 1 outgoing edges give 0, 2, 2, 3, so node 0 owns
    // slots 0 and 1, node 1 owns none and node 2 owns slot 2. The extra last entry lets the final
    // node be read like the others.
    for (int i = 0; i < n; ++i)
        firstOut_[static_cast<size_t>(i) + 1] = firstOut_[static_cast<size_t>(i)] + count[i];
    outTo_.assign(edgeCount_, 0);
    outCost_.assign(edgeCount_, 0);
    std::vector<int> fill(firstOut_.begin(), firstOut_.end() - 1);
    for (const auto& e : valid_) {
        const int slot = fill[static_cast<size_t>(e[0])]++;
        outTo_[static_cast<size_t>(slot)] = e[1];
        outCost_[static_cast<size_t>(slot)] = glm::distance(
            graph_.nodes[static_cast<size_t>(e[0])], graph_.nodes[static_cast<size_t>(e[1])]);
    }
    cost_.assign(static_cast<size_t>(n), 0);
    parent_.assign(static_cast<size_t>(n), -1);
    seen_.assign(static_cast<size_t>(n), 0);
    done_.assign(static_cast<size_t>(n), 0);
    // A search expands a node at most once and so pushes at most one entry per edge plus the
    // start; with this room the heap does not reallocate.
    open_.reserve(edgeCount_ + 1);
    chain_.reserve(static_cast<size_t>(n));
}

// The penalty affects only the choice: the spot returned holds the plain flat distance. With a
// penalty of 10, a lane 3 m away pointing against the heading scores 13 and loses to one 8 m away
// pointing along it. A zero heading leaves distance alone to decide, ties keep the earlier edge,
// and no edges give an empty result.
std::optional<RoadSpot> RoadRouter::nearestEdge(const Vec3& p, const Vec3& heading,
                                                float againstPenalty) const {
    const Vec2 q = roadFlat(p);
    const Vec2 h = roadFlat(heading);
    std::optional<RoadSpot> best;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < valid_.size(); ++i) {
        const Vec2 a = roadFlat(graph_.nodes[static_cast<size_t>(valid_[i][0])]);
        const Vec2 b = roadFlat(graph_.nodes[static_cast<size_t>(valid_[i][1])]);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(q - (a + ab * t));
        // The more it turns away from the heading, the farther it counts: against it by the
        // whole penalty, across it (the other road of a junction) by half.
        const float len = std::sqrt(len2), hl = glm::length(h);
        const float turn = len > 0 && hl > 0 ? (1 - glm::dot(ab, h) / (len * hl)) / 2 : 0.0f;
        const float score = d + againstPenalty * turn;
        if (score < bestScore) {
            bestScore = score;
            best = RoadSpot{static_cast<int>(i), t, d};
        }
    }
    return best;
}

bool RoadRouter::search(int start, const Goals& goals) const {
    // A node's entries count only if they carry the current stamp, which spares clearing the
    // arrays for each search.
    if (++stamp_ == 0) { // wrapped: forget every old stamp
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(done_.begin(), done_.end(), 0);
        stamp_ = 1;
    }
    // Straight distance to the nearest goal. Edges cost the straight distance between their nodes,
    // so this never exceeds the real remainder, and the first goal popped is the cheapest. With no
    // goals it would be the largest float, so walk() checks the count first.
    auto guess = [&](int node) {
        const Vec3& p = graph_.nodes[static_cast<size_t>(node)];
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < goals.count; ++i)
            best =
                std::min(best, glm::distance(p, graph_.nodes[static_cast<size_t>(goals.node[i])]));
        return best;
    };
    auto isGoal = [&](int node) {
        return std::find(goals.node.begin(), goals.node.begin() + static_cast<long>(goals.count),
                         node) != goals.node.begin() + static_cast<long>(goals.count);
    };
    const auto later = std::greater<std::pair<float, int>>();
    open_.clear();
    cost_[static_cast<size_t>(start)] = 0;
    parent_[static_cast<size_t>(start)] = -1;
    seen_[static_cast<size_t>(start)] = stamp_;
    open_.push_back({guess(start), start});
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        const int at = open_.back().second;
        open_.pop_back();
        // A cheaper way to a node pushes a second entry rather than changing the first; the
        // outdated one is dropped here.
        if (done_[static_cast<size_t>(at)] == stamp_) continue;
        if (isGoal(at)) {
            reached_ = at;
            return true;
        }
        done_[static_cast<size_t>(at)] = stamp_;
        const float here = cost_[static_cast<size_t>(at)];
        for (int k = firstOut_[static_cast<size_t>(at)]; k < firstOut_[static_cast<size_t>(at) + 1];
             ++k) {
            const int to = outTo_[static_cast<size_t>(k)];
            const float c = here + outCost_[static_cast<size_t>(k)];
            const size_t t = static_cast<size_t>(to);
            if (seen_[t] == stamp_ && c >= cost_[t]) continue;
            seen_[t] = stamp_;
            cost_[t] = c;
            parent_[t] = at;
            open_.push_back({c + guess(to), to});
            std::push_heap(open_.begin(), open_.end(), later);
        }
    }
    return false;
}

bool RoadRouter::goalsNear(const Vec3& to, int carEdge, float carAlong, Goals& goals) const {
    // The edges about as near the target as the nearest, either way: the route takes the
    // cheapest, so a target beside a one-way lane is not reached by a lap of the block.
    const auto aim = nearestEdge(to);
    if (!aim) return false;
    const Vec2 q = roadFlat(to);
    for (size_t i = 0; i < valid_.size() && goals.count < goals.node.size(); ++i) {
        const Vec2 a = roadFlat(graph_.nodes[static_cast<size_t>(valid_[i][0])]);
        const Vec2 b = roadFlat(graph_.nodes[static_cast<size_t>(valid_[i][1])]);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        if (glm::length(q - (a + ab * t)) > aim->distance + kGoalSlack) continue;
        // On the car's own edge, a target ahead needs no route: car at 0.3, target at 0.7. With
        // the target at 0.2 it lies behind on a one-way edge, so the edge's start becomes a goal
        // and the car has to come round.
        if (static_cast<int>(i) == carEdge && t >= carAlong) return true; // straight on
        goals.node[goals.count++] = valid_[i][0];
    }
    return false;
}

bool RoadRouter::walk(int start, const Goals& goals, std::vector<Vec3>& points,
                      std::vector<int>* nodes) const {
    if (goals.count == 0 || !search(start, goals)) return false;
    chain_.clear();
    // Parent links lead from the goal back to the start, whose parent is -1, so the chain is read
    // in reverse below.
    for (int at = reached_; at != -1; at = parent_[static_cast<size_t>(at)])
        chain_.push_back(at);
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
        points.push_back(graph_.nodes[static_cast<size_t>(*it)]);
        if (nodes) nodes->push_back(*it);
    }
    return true;
}

bool RoadRouter::route(const Vec3& from, const Vec3& heading, const Vec3& to,
                       std::vector<Vec3>& points, std::vector<int>* nodes) const {
    points.clear();
    if (nodes) nodes->clear();
    const auto car = nearestEdge(from, heading);
    if (!car) return false;
    Goals goals;
    // True with no points means the target lies ahead on the car's own edge; false means no edges
    // or no way there.
    if (goalsNear(to, car->edge, car->along, goals)) return true;
    // The search begins at the far end of the car's edge, since the car must finish that edge
    // first.
    return walk(valid_[static_cast<size_t>(car->edge)][1], goals, points, nodes);
}

bool RoadRouter::routeFromNode(int node, const Vec3& to, std::vector<Vec3>& points,
                               std::vector<int>* nodes) const {
    points.clear();
    if (nodes) nodes->clear();
    if (node < 0 || static_cast<size_t>(node) >= graph_.nodes.size()) return false;
    Goals goals;
    // Edge -1 matches none, so the straight-on case cannot arise and the result needs no check.
    goalsNear(to, -1, 0, goals);
    return walk(node, goals, points, nodes);
}

} // namespace fc
