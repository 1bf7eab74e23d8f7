// The city's lanes as a road graph: every lane and turn becomes an edge, routes between
// far lanes follow them, and a turn into a missing lane is left out with a log line.
#include "content/city/CityRoads.h"
#include "content/city/CityPlanner.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fc {
namespace {

TEST(CityRoads, RoutesBetweenFarLanesFollowTheLanesAndTurns) {
    const CityParams params =
        loadCityParams(std::filesystem::path(FC_TEST_ASSET_DIR) / "city" / "city.json");
    const LaneGraph& lanes = planCity(params, params.seed).lanes;
    ASSERT_GT(lanes.lanes.size(), 100u);
    const RoadGraph graph = roadGraphOf(lanes);
    ASSERT_EQ(graph.nodes.size(), lanes.lanes.size() * 2);
    const RoadRouter router(graph);

    const CityLane& first = lanes.lanes.front();
    const CityLane& last = lanes.lanes.back();
    const Vec3 from = (first.start + first.end) * 0.5f;
    const Vec3 to = (last.start + last.end) * 0.5f;
    std::vector<Vec3> points;
    ASSERT_TRUE(router.route(from, first.end - first.start, to, points));
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.front(), first.end);
    // It ends at the start of the target's lane or of one beside it (the cheaper to reach).
    const bool besideTarget =
        std::any_of(lanes.lanes.begin(), lanes.lanes.end(), [&](const auto& l) {
            const Vec3 mid = (l.start + l.end) * 0.5f;
            return l.start == points.back() &&
                   glm::length(Vec2(mid.x - to.x, mid.z - to.z)) <= RoadRouter::kGoalSlack + 0.01f;
        });
    EXPECT_TRUE(besideTarget);
    auto isEdge = [&](const Vec3& a, const Vec3& b) {
        return std::any_of(graph.edges.begin(), graph.edges.end(), [&](const auto& e) {
            return graph.nodes[static_cast<size_t>(e[0])] == a &&
                   graph.nodes[static_cast<size_t>(e[1])] == b;
        });
    };
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_TRUE(isEdge(points[i - 1], points[i])) << "step " << i;
}

TEST(CityRoads, ATurnIntoAMissingLaneIsLeftOut) {
    LogCapture log;
    LaneGraph lanes;
    lanes.lanes.push_back({0, 0, {0, 0, 0}, {0, 0, 50}, 3.5f, 10, -1, -1, {1, 9}});
    lanes.lanes.push_back({1, 0, {0, 0, 55}, {0, 0, 100}, 3.5f, 10, -1, -1, {}});
    const RoadGraph graph = roadGraphOf(lanes);
    const std::vector<std::array<int, 2>> edges = {{0, 1}, {1, 2}, {2, 3}};
    EXPECT_EQ(graph.edges, edges);
    EXPECT_TRUE(log.has(LogLevel::Error, "lane 0 turns into missing lane 9"));
}

} // namespace
} // namespace fc
