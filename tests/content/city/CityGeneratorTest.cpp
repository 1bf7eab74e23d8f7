// The city built into an engine: objects with their tags, static colliders on roofs and
// walls, and a navigation mesh a walker crosses the city on.
#include "content/city/CityGenerator.h"
#include "TempFolder.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityProps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fc {
namespace {

// Builds one full city in a real engine and lets the fixture tests query it through tags,
// raycasts, navigation paths and the renderer's list. That engine is shared by the whole suite, so
// these tests only read from it; the first frame must have run before navigation is asked for. The
// standalone tests make their own engines, because they change the seed, the parameter source or
// the stored navigation mesh. They set the generator's fields while its object is inactive, since
// activation is what builds the city.
struct CityFixture : ::testing::Test {
    static void SetUpTestSuite() {
        engine = new Engine(EngineConfig{FC_TEST_ASSET_DIR, {}, 1});
        GameObject* o = engine->createObject("City");
        city = o->addComponent<CityGenerator>();
        engine->frame(1.0f / 60); // start hooks: the navigation mesh
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    // Looks only at direct children of the city object and returns null when none has the name, so
    // callers check the result before using it.
    static GameObject* child(const char* name) {
        for (Transform* t : city->gameObject().transform().children())
            if (t->gameObject().name == name) return &t->gameObject();
        return nullptr;
    }
    static inline Engine* engine = nullptr;
    static inline CityGenerator* city = nullptr;
};

TEST_F(CityFixture, BuildsEveryBuildingAndPropWithItsTagAndLayer) {
    ASSERT_TRUE(city->generated());
    const auto buildings = engine->findAllWithTag("Building");
    std::set<std::string> roots;
    for (GameObject* b : buildings)
        if (b->transform().parent()->gameObject().name == "Buildings") {
            // Tagged objects deeper in the tree are skipped, so only the root of each building
            // counts. Names go into a set: two buildings sharing a name would leave it smaller
            // than the planned number.
            roots.insert(b->name);
            EXPECT_EQ(b->layer(), kCityBuildingLayer);
        }
    EXPECT_EQ(roots.size(), city->layout().buildings.size());
    EXPECT_TRUE(roots.count("B12"));

    GameObject* props = child("Props");
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->transform().children().size(), city->layout().props.size());
    for (Transform* t : props->transform().children()) {
        // The object's name is the key into the table of prop kinds, and the tag has to be the one
        // given there.
        const PropKind* k = findPropKind(t->gameObject().name);
        ASSERT_NE(k, nullptr) << t->gameObject().name;
        EXPECT_EQ(t->gameObject().tag, k->tag);
    }
    EXPECT_FALSE(engine->findAllWithTag("BusStop").empty());
    EXPECT_FALSE(engine->findAllWithTag("BigBoards").empty());
    EXPECT_FALSE(engine->findAllWithTag("Parking").empty());
}

TEST_F(CityFixture, RoofsAndWallsAreSolid) {
    auto& physics = engine->service<PhysicsWorld>();
    const CityBuilding& b = city->layout().buildings[12];
    const Vec3 roof = city->anchor("roof:B12")->position;
    RaycastHit hit;
    // The ray starts 50 above the roof and reaches 100 down, so the first thing it meets has to be
    // the roof and not the street below.
    ASSERT_TRUE(physics.raycast(roof + Vec3(0, 50, 0), {0, -1, 0}, hit, 100));
    EXPECT_NEAR(hit.point.y, b.roofY(), 0.05f);
    // A roof counts as ground although the root of its building is on the building layer.
    EXPECT_EQ(hit.gameObject->layer(), kCityGroundLayer);
    // A ray along the street at head height meets the façade of the building beside it.
    const Vec3 front{b.footprint.minX - 1, 2, (b.footprint.minZ + b.footprint.maxZ) / 2};
    ASSERT_TRUE(physics.raycast(front, {1, 0, 0}, hit, 5));
    EXPECT_EQ(hit.gameObject->name, b.name());
    EXPECT_EQ(hit.gameObject->tag, "Building");
    // The street is ground.
    const Vec3 street = city->anchor("road:R1@0.3")->position;
    // The anchor name asks for road 1 at 0.3 of its length; the ray drops onto it from 5 above.
    ASSERT_TRUE(physics.raycast(street + Vec3(0, 5, 0), {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
}

TEST_F(CityFixture, WalkersCrossTheCityOnPavements) {
    auto& nav = engine->service<NavMeshWorld>();
    ASSERT_TRUE(nav.hasMesh());
    const auto& blocks = city->layout().blocks;
    const CityRect a = blocks.front().area, z = blocks.back().area;
    // Start and end lie 2 inside opposite corners of the first and last blocks, so the walk has to
    // cross the whole grid.
    const Vec3 start{a.minX + 2, 0.15f, a.minZ + 2}, end{z.maxX - 2, 0.15f, z.maxZ - 2};
    const NavPath walk = nav.CalculatePath(start, end, kCityWalkerAreaMask);
    ASSERT_EQ(walk.status, NavPathStatus::Complete);
    // No path can be shorter than the straight line; the one percent allows for end points being
    // moved slightly onto the mesh.
    EXPECT_GT(walk.length(), glm::length(end - start) * 0.99f);
    for (const Vec3& c : walk.corners)
        EXPECT_NEAR(c.y, 0.15f, 0.4f) << "a walker left the ground";
    // Without the crossings, pavements are islands.
    EXPECT_NE(nav.CalculatePath(start, end, navAreaMask(NavArea::Walkable)).status,
              NavPathStatus::Complete);
    // On a road a walker is on the road area; walls are not on the mesh.
    auto onRoad = nav.SamplePosition(city->anchor("road:R2@0.55")->position, 1);
    ASSERT_TRUE(onRoad);
    EXPECT_EQ(onRoad->area, static_cast<int>(NavArea::Road));
    const Vec3 inside = city->layout().buildings[3].footprint.center(1);
    // Finding nothing within 0.5 is a pass. A point found below height 2 would mean that the floor
    // inside the building had become walkable.
    auto near = nav.SamplePosition(inside, 0.5f);
    EXPECT_FALSE(near && near->position.y < 2) << "walkable floor inside a building";
}

TEST_F(CityFixture, StaticGroupsDrawMergedAndPropsInFewInstancedBatches) {
    for (const char* name : {"Ground", "Blocks", "Buildings", "Markings"}) {
        GameObject* g = child(name);
        ASSERT_NE(g, nullptr) << name;
        auto* merged = g->getComponent<MergedMesh>();
        ASSERT_NE(merged, nullptr) << name;
        EXPECT_FALSE(merged->chunks().empty()) << name;
        // The source renderers still exist but must be off, or the group would be drawn twice:
        // once merged and once piece by piece.
        for (MeshRenderer* m : g->getComponentsInChildren<MeshRenderer>())
            EXPECT_FALSE(m->isActiveAndEnabled()) << name << ": " << m->gameObject().name;
    }
    // Props move, freeze and break: they keep their own renderers, drawn instanced.
    auto& r = engine->service<Renderer>();
    EXPECT_GT(r.meshes.items().size(), 1000u);
    std::set<std::pair<std::string, std::string>> kinds;
    for (MeshRenderer* m : r.meshes.items()) {
        // Everything left in the renderer's list has to belong to the props, which also shows that
        // the merged groups' sources are gone from it.
        EXPECT_TRUE(m->gameObject().transform().isChildOf(child("Props")->transform()));
        // The set folds more than a thousand renderers into their distinct mesh and texture pairs,
        // which is the number the limit of 20 applies to.
        kinds.insert({m->mesh, m->material().texture});
    }
    EXPECT_LT(kinds.size(), 20u) << "every mesh and texture pair is one instanced draw";
}

TEST(CityGenerator, SceneFieldsChooseTheSeedAndAnchorsAreFoundByName) {
    Engine engine(EngineConfig{FC_TEST_ASSET_DIR, {}, 1});
    GameObject* o = engine.createObject("City");
    // Switched off first because the city is built on activation: fields set on an active object
    // would come too late for it.
    o->setActive(false);
    auto* gen = o->addComponent<CityGenerator>();
    gen->seed = 99;
    gen->buildNavigation = false;
    o->setActive(true);
    ASSERT_TRUE(gen->generated());
    EXPECT_EQ(gen->layout().seed, 99u);
    auto a = CityGenerator::findAnchor(engine, "roof:B0");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->position, gen->layout().anchor("roof:B0")->position);
    // Capturing starts after the successful lookups, so the error found below belongs to the
    // failed one.
    LogCapture log;
    EXPECT_FALSE(CityGenerator::findAnchor(engine, "roof:B-1"));
    EXPECT_TRUE(log.has(LogLevel::Error, "roof:B-1"));
}

TEST(CityGenerator, MissingParameterFileGivesTheBuiltInCity) {
    Engine engine(EngineConfig{FC_TEST_ASSET_DIR, {}, 1});
    LogCapture log;
    GameObject* o = engine.createObject("City");
    o->setActive(false);
    auto* gen = o->addComponent<CityGenerator>();
    gen->paramFile = "city/none.json";
    gen->buildNavigation = false;
    o->setActive(true);
    // The missing parameters have to be reported, yet the city is still built, as the next check
    // shows.
    EXPECT_TRUE(log.has(LogLevel::Error, "none.json"));
    EXPECT_FALSE(gen->layout().buildings.empty());
}

// A 2 x 2 block city written to a temp folder that also holds the store, started four times.
TEST(CityGenerator, TheNavigationMeshIsKeptInTheStoreFolderUntilTheCityOrSeedChanges) {
    namespace fs = std::filesystem;
    const TempFolder temp("fc_citynav");
    const fs::path& dir = temp.path;
    std::string text;
    {
        std::ifstream in(fs::path(FC_TEST_ASSET_DIR) / "city/city.json");
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string grid = "\"blocksX\": 8, \"blocksZ\": 8";
    // The replacement needs this exact text in the asset. The test stops here if its layout
    // changes, because replacing at a position that was not found would throw.
    ASSERT_NE(text.find(grid), std::string::npos);
    text.replace(text.find(grid), grid.size(), "\"blocksX\": 2, \"blocksZ\": 2");
    const fs::path cityFile = dir / "small_city.json";
    // Captures the text by reference, so the second call writes the edited version over the first.
    auto writeCity = [&] { std::ofstream(cityFile, std::ios::binary | std::ios::trunc) << text; };
    writeCity();

    std::vector<Vec3> firstWalk;
    auto start = [&](int32_t seed, const char* expected) {
        SCOPED_TRACE(expected);
        // Each call builds and destroys its own engine, so a mesh can pass from one start to the
        // next only through the folder, which outlives them all.
        Engine engine(EngineConfig{FC_TEST_ASSET_DIR, dir / "settings.json", 1});
        GameObject* o = engine.createObject("City");
        o->setActive(false);
        auto* gen = o->addComponent<CityGenerator>();
        gen->paramFile = cityFile.string();
        gen->seed = seed;
        LogCapture log;
        o->setActive(true);
        engine.frame(1.0f / 60);
        EXPECT_TRUE(log.has(LogLevel::Info, expected));
        // The stored mesh has to sit exactly one folder below the temporary one, next to nothing
        // but what the engine's settings path leads to.
        EXPECT_EQ(gen->navCacheFile().parent_path().parent_path(), dir);
        EXPECT_TRUE(fs::exists(gen->navCacheFile()));
        const CityRect a = gen->layout().blocks.front().area, z = gen->layout().blocks.back().area;
        const NavPath walk = engine.service<NavMeshWorld>().CalculatePath(
            {a.minX + 2, 0.15f, a.minZ + 2}, {z.maxX - 2, 0.15f, z.maxZ - 2}, kCityWalkerAreaMask);
        EXPECT_EQ(walk.status, NavPathStatus::Complete);
        return walk.corners;
    };
    firstWalk = start(0, "NavMeshWorld: built");
    // The corners are compared exactly, so the loaded mesh has to give the same path as the one
    // just built.
    EXPECT_EQ(start(0, "NavMeshWorld: loaded"), firstWalk); // the warm start answers the same
    start(5, "stale");                                      // another seed
    // Adds a key that leaves the grid values as they were. The stored mesh must still count as
    // stale, so an edit of the text alone is enough.
    text.insert(text.find('{') + 1, "\n  \"comment\": \"edited\",");
    writeCity();
    start(5, "stale"); // the same seed, an edited file
}

} // namespace
} // namespace fc
