#pragma once
// Where cars may drive, as plain data: points joined by one-way edges (a lane from its start
// to its end, a turn from a lane's end to the next lane's start). RoadRouter answers "which
// points lead from here to there" over it with A*, allocation-free once warm.
#include "platform/math/Math.h"

#include <array>
#include <optional>
#include <vector>

namespace fc {

struct RoadGraph {
    std::vector<Vec3> nodes;
    std::vector<std::array<int, 2>> edges; // {from, to}: driven from `from` to `to` only
};

// The point of an edge nearest some position.
struct RoadSpot {
    int edge = -1;
    float along = 0;    // 0 at the edge's start, 1 at its end
    float distance = 0; // metres, on the ground plane
};

class RoadRouter {
public:
    RoadRouter() = default;
    // Edges naming a missing node are left out, each logged once.
    explicit RoadRouter(RoadGraph graph);

    const RoadGraph& graph() const { return graph_; }
    bool empty() const { return edgeCount_ == 0; }
    // The node indices {from, to} of the edge a RoadSpot names.
    const std::array<int, 2>& spotEdge(const RoadSpot& spot) const {
        return valid_[static_cast<size_t>(spot.edge)];
    }

    // The edge nearest `p` on the ground plane. With a non-zero `heading` an edge running
    // against it counts `againstPenalty` metres farther (one across it half that), so a car
    // keeps to its own lane, and to its own road in a junction.
    std::optional<RoadSpot> nearestEdge(const Vec3& p, const Vec3& heading = Vec3(0),
                                        float againstPenalty = 6) const;

    // Points to drive through from a car at `from` facing `heading` to `to`: the end of the
    // car's edge, the nodes after it, ending at the start of the edge nearest `to` (or of one
    // within kGoalSlack metres as near, either way, when that one is cheaper to reach). Empty when
    // the target lies ahead on the car's own edge. False (and `points` empty) when the graph is
    // empty or no path leads there. `points` keeps its capacity. Main thread only: the search
    // reuses the router's scratch space.
    bool route(const Vec3& from, const Vec3& heading, const Vec3& to, std::vector<Vec3>& points,
               std::vector<int>* nodes = nullptr) const;
    // The same from graph node `node` on (a car keeping to the route it drives): `points`
    // starts at that node. `nodes`, when given, gets the node index of every point.
    bool routeFromNode(int node, const Vec3& to, std::vector<Vec3>& points,
                       std::vector<int>* nodes = nullptr) const;

    static constexpr float kGoalSlack = 4;

private:
    struct Goals {
        std::array<int, 8> node{};
        size_t count = 0;
    };
    bool search(int start, const Goals& goals) const;
    // The edges' starts about as near `to` as the nearest edge; true when `carEdge` (if not
    // -1) is one of them at or after `carAlong`.
    bool goalsNear(const Vec3& to, int carEdge, float carAlong, Goals& goals) const;
    bool walk(int start, const Goals& goals, std::vector<Vec3>& points,
              std::vector<int>* nodes) const;

    RoadGraph graph_;
    size_t edgeCount_ = 0;
    std::vector<int> firstOut_; // per node, into outTo_ (CSR): node i's edges are
    std::vector<int> outTo_;    // outTo_[firstOut_[i] .. firstOut_[i + 1])
    std::vector<float> outCost_;
    std::vector<std::array<int, 2>> valid_; // the edges kept, for nearestEdge

    // Search scratch, sized to the nodes once.
    mutable std::vector<float> cost_;
    mutable std::vector<int> parent_;
    mutable std::vector<uint32_t> seen_; // == stamp_: cost_ and parent_ are this search's
    mutable std::vector<uint32_t> done_;
    mutable std::vector<std::pair<float, int>> open_;
    mutable std::vector<int> chain_;
    mutable uint32_t stamp_ = 0;
    mutable int reached_ = -1; // the goal the last search reached
};

} // namespace fc
