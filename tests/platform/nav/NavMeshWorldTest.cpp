/*
 * Checks the navigation mesh itself: building it from scene geometry, querying it for points and
 * paths, and keeping it in a cache file. The fixture starts with an empty scene, and each test
 * places its own boxes or triangles, usually calls build(), then queries. A built mesh is a
 * snapshot, so later changes to the scene show only after another build. The cache test stands
 * outside the fixture because it needs a new engine for each step, and the last test examines the
 * triangles handed to the builder without any engine.
 */
#include "NavTestScene.h"
#include "TempFolder.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fc {
namespace {
using namespace navtest;

class NavMeshWorldTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    NavMeshWorld& nav = engine.service<NavMeshWorld>();
};

TEST_F(NavMeshWorldTest, SamplePositionFindsTheMeshWithinTheDistanceOnly) {
    addFloor(engine);
    ASSERT_TRUE(nav.build());
    struct Case {
        Vec3 point;
        float maxDistance;
        bool found;
    };
    // The last two cases differ in distance to the edge: from x = 12 the mesh near 9.5 is about
    // 2.5 m away, within 5, while from x = 25 it is over 15 m away.
    const Case cases[] = {
        {{0, 1, 0}, 2, true},     // above the floor
        {{3, -0.3f, 2}, 1, true}, // just under the surface
        {{0, 5, 0}, 2, false},    // too high for the distance
        {{25, 0, 0}, 5, false},   // beside the floor, too far
        {{12, 0, 0}, 5, true},    // beside the floor, near enough: lands on the eroded edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "point " << c.point.x << "," << c.point.y << "," << c.point.z);
        const auto hit = nav.SamplePosition(c.point, c.maxDistance, kNavAllAreas);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_NEAR(hit->position.y, 0, 0.25f);
        EXPECT_LE(hit->distance, c.maxDistance);
        // The reported distance is measured in three dimensions, so height above the mesh counts
        // as well as sideways offset.
        EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.point), 1e-3f);
        EXPECT_LE(std::abs(hit->position.x), 10 - 0.45f); // walls keep agentRadius off the mesh
    }
}

TEST_F(NavMeshWorldTest, SamplePositionHonoursAreaMasks) {
    // The two strips meet at x = 0, with pavement from -10 to 0 and road from 0 to 10.
    addBox(engine, "Pavement", {-5, -0.5f, 0}, {10, 1, 20}, NavArea::Walkable);
    addBox(engine, "Road", {5, -0.5f, 0}, {10, 1, 20}, NavArea::Road);
    ASSERT_TRUE(nav.build());
    struct Case {
        int mask;
        bool found;
        int area;
    };
    // The query point is 0.5 m above the road, so any mask that admits the road gets area 1. A
    // mask of 0 admits nothing and finds nothing, even with mesh right below.
    const Case cases[] = {
        {navAreaMask(NavArea::Road), true, 1},
        {navAreaMask(NavArea::Walkable), false, 0}, // nearest pavement is 5 m away
        {3, true, 1},
        {kNavAllAreas, true, 1},
        {0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        const auto hit = nav.SamplePosition({5, 0.5f, 0}, 3, c.mask);
        ASSERT_EQ(hit.has_value(), c.found);
        if (hit) {
            EXPECT_EQ(hit->area, c.area);
        }
    }
    // This point is over the road, yet the mask must make the search pass it by and return
    // pavement, about 1 m away and within the 3 m limit.
    const auto pavement = nav.SamplePosition({1, 0, 0}, 3, navAreaMask(NavArea::Walkable));
    ASSERT_TRUE(pavement);
    EXPECT_LE(pavement->position.x, 0.01f);
}

TEST_F(NavMeshWorldTest, CalculatePathGoesAroundAWallThroughItsGap) {
    addFloor(engine);
    addWall(engine);
    // There is no explicit build() here, so the query has to work from a mesh the test never asked
    // for.
    const NavPath path = nav.CalculatePath({-5, 0, -5}, {-5, 0, 5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start, goal and at least one turn at the gap. A route through the wall would have only two
    // corners.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(flatDistance(path.corners.front(), {-5, 0, -5}), 0, 0.05f);
    EXPECT_NEAR(flatDistance(path.corners.back(), {-5, 0, 5}), 0, 0.05f);
    float maxX = -100;
    for (const Vec3& c : path.corners)
        maxX = std::max(maxX, c.x);
    EXPECT_GT(maxX, 6);                      // through the gap
    EXPECT_GT(path.length(), 2 * 11.0f + 1); // the detour: at least to x = 6 and back
}

TEST_F(NavMeshWorldTest, CalculatePathToAnIslandIsPartialAndOffTheMeshInvalid) {
    addFloor(engine);
    // The island spans x from 37 to 43, which leaves 27 m without ground beyond the floor's edge
    // at x = 10.
    addBox(engine, "Island", {40, -0.5f, 0}, {6, 1, 6});
    ASSERT_TRUE(nav.build());
    // Both ends lie on the mesh but are not connected, so the path leads as far as it can and
    // stays on the floor's side.
    const NavPath partial = nav.CalculatePath({0, 0, 0}, {40, 0, 0});
    EXPECT_EQ(partial.status, NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    EXPECT_LT(partial.corners.back().x, 10);
    // An end point 30 m above the floor has no mesh near it, which gives Invalid and not Partial.
    // With such a start there are no corners at all.
    EXPECT_EQ(nav.CalculatePath({0, 0, 0}, {0, 30, 0}).status, NavPathStatus::Invalid);
    EXPECT_TRUE(nav.CalculatePath({0, 30, 0}, {0, 0, 0}).corners.empty());
}

TEST_F(NavMeshWorldTest, BuildTakesOnlyActiveGeometryAndRebuildsOnRequest) {
    addFloor(engine);
    GameObject* wall = addWall(engine);
    GameObject* hidden = addBox(engine, "Hidden", {40, -0.5f, 0}, {6, 1, 6});
    // Switched off before the build, so the box must leave no mesh behind at x = 40.
    hidden->setActive(false);
    ASSERT_TRUE(nav.build());
    EXPECT_FALSE(nav.SamplePosition({40, 0, 0}, 1));
    // Three or more corners mean the wall is in the mesh. The same count is used below to tell
    // whether it is still there.
    EXPECT_GE(nav.CalculatePath({-5, 0, -5}, {-5, 0, 5}).corners.size(), 3u);

    wall->setActive(false);
    // The mesh keeps the wall until asked to rebuild.
    EXPECT_GE(nav.CalculatePath({-5, 0, -5}, {-5, 0, 5}).corners.size(), 3u);
    ASSERT_TRUE(nav.build());
    // Two corners mean a straight line, so the rebuilt mesh no longer contains the wall.
    EXPECT_EQ(nav.CalculatePath({-5, 0, -5}, {-5, 0, 5}).corners.size(), 2u);
}

TEST_F(NavMeshWorldTest, ObstacleTopsAreNotWalkedOn) {
    addFloor(engine);
    addBox(engine, "Kiosk", {0, 1, 0}, {4, 2, 4}, NavArea::Obstacle);
    addBox(engine, "Roof", {0, 1, 8}, {4, 2, 4}, NavArea::Walkable);
    ASSERT_TRUE(nav.build());
    // Both boxes have their top at y = 1 + 1 = 2, and the queries start 0.2 m above it. The floor
    // is 2.2 m down, out of the 1 m range, so only the box top could be found. The boxes differ
    // only in area and place.
    const auto onKiosk = nav.SamplePosition({0, 2.2f, 0}, 1);
    EXPECT_FALSE(onKiosk);
    const auto onRoof = nav.SamplePosition({0, 2.2f, 8}, 1);
    ASSERT_TRUE(onRoof);
    EXPECT_NEAR(onRoof->position.y, 2, 0.25f);
}

TEST_F(NavMeshWorldTest, MeshGeometryFollowsItsTransform) {
    GameObject* o = engine.createObject("Ground");
    o->transform().setPosition({100, 2, 0});
    o->transform().setEulerAngles({0, 90, 0});
    auto* g = o->addComponent<NavGeometry>();
    g->shape = "Mesh";
    // A 10 x 10 quad, clockwise seen from above so it faces up.
    g->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    g->triangles = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(nav.build());
    // The quarter turn maps the square onto itself, so after the move it covers x from 95 to 105
    // at height 2, and this point is 0.5 m above it.
    const auto hit = nav.SamplePosition({101, 2.5f, 1}, 1);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.y, 2, 0.25f);
    // Nothing may be left at the origin, where the vertices would lie if the transform were
    // ignored.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1));
}

TEST_F(NavMeshWorldTest, BadGeometryIsLoggedAndSkipped) {
    LogCapture log;
    addFloor(engine);
    GameObject* o = addBox(engine, "Odd", {0, 0, 0}, {1, 1, 1});
    o->getComponent<NavGeometry>()->shape = "Sphere";
    GameObject* m = engine.createObject("Broken");
    auto* g = m->addComponent<NavGeometry>();
    g->shape = "Mesh";
    g->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Only indices 0 and 1 exist, so 7 points past the vertex list.
    g->triangles = {0, 1, 7};
    // The floor is still valid geometry, so the build succeeds despite the two bad objects.
    EXPECT_TRUE(nav.build());
    EXPECT_TRUE(log.has(LogLevel::Error, "unknown shape 'Sphere'"));
    EXPECT_TRUE(log.has(LogLevel::Error, "index outside"));
}

TEST_F(NavMeshWorldTest, NoGeometryMeansNoMeshAndEmptyAnswers) {
    LogCapture log;
    // With no geometry, build() reports failure, and later queries must give empty results instead
    // of failing.
    EXPECT_FALSE(nav.build());
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 10));
    EXPECT_EQ(nav.CalculatePath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
}

// Each start builds the same small scene in a new engine over one cache file; the steps run in
// order, each finding the file the one before left.
TEST(NavMeshCache, LoadsWhileTheKeyHoldsAndBuildsAgainWhenStaleOrDamaged) {
    namespace fs = std::filesystem;
    const TempFolder temp("fc_navcache");
    const fs::path file = temp.path / "cache" / "nav.bin";
    enum class Spoil { None, FlipByte, CutShort, Garbage };
    struct Step {
        const char* what;
        uint64_t key;
        bool wall;
        Spoil spoil;
        const char* log;
    };
    // The order matters. Key 8 makes the file written under 7 stale, and the rebuild saves it
    // under 8, so the next step loads. After each kind of damage the file must be written again,
    // since the following step starts from it. The last step keeps key 8 and drops only the wall,
    // so the geometry has to count as well as the key.
    const Step steps[] = {
        {"cold", 7, true, Spoil::None, "built"},
        {"warm", 7, true, Spoil::None, "loaded"},
        {"other key", 8, true, Spoil::None, "stale"},
        {"warm again", 8, true, Spoil::None, "loaded"},
        {"a flipped byte", 8, true, Spoil::FlipByte, "damaged"},
        {"cut short", 8, true, Spoil::CutShort, "damaged"},
        {"not a mesh", 8, true, Spoil::Garbage, "not a navigation mesh"},
        {"geometry changed", 8, false, Spoil::None, "stale"},
    };
    std::vector<Vec3> withWall;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.spoil != Spoil::None) {
            std::string bytes;
            {
                std::ifstream in(file, std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            ASSERT_GT(bytes.size(), 100u);
            // Changes a single bit and leaves the length alone, so a check of the size would not
            // notice it.
            if (step.spoil == Spoil::FlipByte) bytes[bytes.size() / 2] ^= 0x40;
            if (step.spoil == Spoil::CutShort) bytes.resize(bytes.size() / 3);
            if (step.spoil == Spoil::Garbage) bytes = "{\"not\": \"a mesh\"}";
            // The temporary stream is closed at the end of this statement, so the bytes are in the
            // file before buildCached reads it.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        }
        Engine engine;
        addFloor(engine);
        if (step.wall) addWall(engine);
        auto& nav = engine.service<NavMeshWorld>();
        LogCapture log;
        // Succeeds in every step: an unusable cache leads to a new build and is logged as
        // information, not as an error.
        ASSERT_TRUE(nav.buildCached(file, step.key));
        EXPECT_TRUE(log.has(LogLevel::Info, step.log));
        EXPECT_EQ(log.errorCount(), 0);
        EXPECT_TRUE(fs::exists(file));
        const NavPath path = nav.CalculatePath({-5, 0, -5}, {-5, 0, 5});
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        // The cold step fills withWall, and the six later steps with the wall must give exactly
        // the same corners, whether their mesh was loaded or built again.
        if (!step.wall)
            EXPECT_EQ(path.corners.size(), 2u); // straight across, where the wall stood
        else if (withWall.empty())
            withWall = path.corners;
        else
            EXPECT_EQ(path.corners, withWall); // a loaded mesh answers as the built one did
    }
}

TEST(NavBuildInputTest, BoxFacesPointOutwardEvenWhenMirrored) {
    // A scale of -1 on one axis mirrors the box and reverses the winding of its triangles, so the
    // second pass covers a transform that would turn the faces inside out unless addBox makes up
    // for it.
    for (const Vec3 scale : {Vec3(1), Vec3(-1, 1, 1)}) {
        NavBuildInput in;
        in.addBox({0, 0, 0}, {2, 2, 2}, NavArea::Walkable, glm::scale(Mat4(1), scale));
        // Six faces of two triangles each.
        ASSERT_EQ(in.triangleCount(), 12u);
        int up = 0, down = 0;
        const auto& v = in.vertices();
        for (size_t t = 0; t < 12; ++t) {
            auto p = [&](int k) {
                // Positions are stored as a flat list with three numbers per vertex, so the vertex
                // index is multiplied by 3. Corner 1 of triangle 2, for example, takes its index
                // from triangles()[7].
                const size_t i =
                    static_cast<size_t>(in.triangles()[t * 3 + static_cast<size_t>(k)]) * 3;
                return Vec3(v[i], v[i + 1], v[i + 2]);
            };
            // The sign of y tells which way a triangle faces. For the top and bottom of this 2 x 2
            // x 2 box it is 4 or -4, and for the eight side triangles it is 0, so they are not
            // counted.
            const Vec3 n = glm::cross(p(1) - p(0), p(2) - p(0));
            if (n.y > 0.5f) ++up;
            if (n.y < -0.5f) ++down;
        }
        EXPECT_EQ(up, 2);
        EXPECT_EQ(down, 2);
    }
}

} // namespace
} // namespace fc
