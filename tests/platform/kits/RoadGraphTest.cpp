// Routes over a road graph: one-way edges are driven their way only, the car keeps to the
// lane that runs its way, and bad or empty graphs give no route instead of failing.
#include "platform/kits/RoadGraph.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

// A one-way block ring, clockwise seen from above: (0,0) -> (0,100) -> (100,100) -> (100,0).
RoadGraph ring() {
    return {{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}};
}

TEST(RoadRouter, DrivesOneWayEdgesTheirWayOnly) {
    const RoadRouter router(ring());
    std::vector<Vec3> points;
    // On the first edge heading +Z, target just behind on the same edge: all the way round.
    ASSERT_TRUE(router.route({0, 0, 50}, {0, 0, 1}, {0, 0, 30}, points));
    const std::vector<Vec3> round = {{0, 0, 100}, {100, 0, 100}, {100, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(points, round);
    // Ahead on the same edge: nothing between, drive straight on.
    ASSERT_TRUE(router.route({0, 0, 50}, {0, 0, 1}, {0, 0, 80}, points));
    EXPECT_TRUE(points.empty());
    // On the far side: through the corner to the start of the target's edge.
    ASSERT_TRUE(router.route({0, 0, 50}, {0, 0, 1}, {100, 0, 40}, points));
    const std::vector<Vec3> corner = {{0, 0, 100}, {100, 0, 100}};
    EXPECT_EQ(points, corner);
}

TEST(RoadRouter, KeepsToTheLaneRunningItsWay) {
    // Two lanes 3.5 m apart, one each way; the car sits nearer the oncoming one.
    const RoadRouter router(
        {{{0, 0, 0}, {0, 0, 100}, {3.5f, 0, 100}, {3.5f, 0, 0}}, {{0, 1}, {2, 3}}});
    const auto own = router.nearestEdge({2, 0, 50}, {0, 0, 1});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->edge, 0);
    EXPECT_NEAR(own->along, 0.5f, 1e-4f);
    EXPECT_NEAR(own->distance, 2, 1e-4f);
    const auto any = router.nearestEdge({2, 0, 50});
    ASSERT_TRUE(any);
    EXPECT_EQ(any->edge, 1);
}

TEST(RoadRouter, BadEmptyAndCutGraphsGiveNoRoute) {
    LogCapture log;
    std::vector<Vec3> points = {{1, 2, 3}};
    const RoadRouter none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.route({0, 0, 0}, {0, 0, 1}, {10, 0, 10}, points));
    EXPECT_TRUE(points.empty());

    // Two separate one-way edges and one naming a node that does not exist.
    const RoadRouter cut(
        {{{0, 0, 0}, {0, 0, 100}, {50, 0, 0}, {50, 0, 100}}, {{0, 1}, {2, 3}, {1, 7}}});
    EXPECT_TRUE(log.has(LogLevel::Error, "edge 1 -> 7 names a missing node"));
    EXPECT_FALSE(cut.empty());
    EXPECT_FALSE(cut.route({0, 0, 10}, {0, 0, 1}, {50, 0, 50}, points));
    EXPECT_TRUE(points.empty());
}

} // namespace
} // namespace fc::test
