// Missions: one route-line update across a 600 m city of blocks against the navigation
// query of the same route (target: at most 1.2 times the query, and at most 0.15 ms), and
// one EnemyKilled raise reaching ten running kill tasks (target: at most 5 us).
#include "level/EventManager.h"
#include "missions/DrawLineRenderer.h"
#include "missions/M_KillEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/LineRenderer.h"

#include <benchmark/benchmark.h>

namespace {

using fc::NavArea;
using fc::Vec3;

// Lays out a square grid city as navigation input, then times the bare path query and the full
// route-line update between the same two corners, each in its own freshly built city. Both report
// a corner count, which shows whether the two times belong to comparable routes. The kill-task
// benchmark needs no city: it sets up ten tasks under one root and times single raises on the
// event hub.
constexpr float kCitySize = 600;
constexpr float kBlock = 40;
constexpr float kRoad = 10;
constexpr float kPitch = kBlock + kRoad;
// 600 / 50 gives 12 blocks a side, so 144 blocks and 576 buildings.
constexpr int kBlocks = static_cast<int>(kCitySize / kPitch);
const Vec3 kFrom{2, 0, 2};                       // one corner's road
const Vec3 kTo{kCitySize - 3, 0, kCitySize - 3}; // the far corner's road
// Shifted along +z, the way the unrotated hero faces, so that the query covers the line update's
// route.
const Vec3 kRouteStart = kFrom + Vec3(0, 0, 1) * DrawLineRenderer::kAhead;

// Roads at ground level, raised pavement blocks, four buildings on each block.
fc::NavBuildInput makeCity() {
    fc::NavBuildInput in;
    in.addBox({kCitySize / 2, -0.5f, kCitySize / 2}, {kCitySize, 1, kCitySize}, NavArea::Road);
    for (int bz = 0; bz < kBlocks; ++bz)
        for (int bx = 0; bx < kBlocks; ++bx) {
            // Half a road borders the city: block 0 is centred at 25 and spans 5 to 45, block 1
            // starts at 55 and block 11 ends at 595, which leaves both route ends on road.
            const float x = kRoad / 2 + kBlock / 2 + bx * kPitch;
            const float z = kRoad / 2 + kBlock / 2 + bz * kPitch;
            in.addBox({x, 0.075f, z}, {kBlock, 0.15f, kBlock}, NavArea::Walkable);
            for (int q = 0; q < 4; ++q) {
                // The two bits of q pick the quarter. A 14-wide building centred 9 out covers 2 to
                // 16, leaving a 4-unit alley between buildings and 4 units of pavement at the
                // block's edge; its base sits at 0.15, the pavement's top.
                const float ox = (q & 1) ? 9.0f : -9.0f, oz = (q & 2) ? 9.0f : -9.0f;
                in.addBox({x + ox, 5.15f, z + oz}, {14, 10, 14}, NavArea::Obstacle);
            }
        }
    return in;
}

struct City {
    fc::Engine engine;
    // Must stay below engine: members initialise in declaration order and this reference comes
    // from it.
    fc::NavMeshWorld& nav = engine.service<fc::NavMeshWorld>();
    City() { nav.build(makeCity()); }
};

void BM_RouteQuery(benchmark::State& state) {
    City c;
    size_t corners = 0;
    for (auto _ : state) {
        fc::NavPath path = c.nav.CalculatePath(kRouteStart, kTo);
        corners = path.corners.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_RouteQuery)->Unit(benchmark::kMicrosecond);

void BM_RouteLineUpdate(benchmark::State& state) {
    City c;
    fc::GameObject* hero = c.engine.createObject("Hero");
    hero->transform().setPosition(kFrom);
    fc::GameObject* goal = c.engine.createObject("Goal");
    goal->transform().setPosition(kTo);
    fc::GameObject* o = c.engine.createObject("lineNavigator");
    auto* line = o->addComponent<DrawLineRenderer>();
    fc::LineRenderer* drawn = o->addComponent<fc::LineRenderer>();
    line->line = drawn->handleAs<fc::LineRenderer>();
    fc::GameObject* agent = c.engine.createObject("routeAgent", &o->transform());
    agent->setActive(false);
    auto* a = agent->addComponent<fc::NavMeshAgent>();
    a->updatePosition = false;
    a->updateRotation = false;
    line->agent = a->handleAs<fc::NavMeshAgent>();
    line->ShowPath(hero, goal);
    c.engine.frame(1.0f / 60);
    line->doCreatePath = false; // the benchmark runs the update itself
    for (auto _ : state)
        line->UpdateRoute();
    state.counters["corners"] = static_cast<double>(drawn->positionCount());
}
BENCHMARK(BM_RouteLineUpdate)->Unit(benchmark::kMicrosecond);

void BM_EnemyKilledToTenKillTasks(benchmark::State& state) {
    fc::Engine engine;
    EventManager* hub = engine.createObject("EventManager")->addComponent<EventManager>();
    fc::GameObject* root = engine.createObject("MissionRoot");
    for (int i = 0; i < 10; ++i) {
        auto* t = engine.createObject("Fight", &root->transform())->addComponent<M_KillEnemy>();
        t->enemiesToKill = 1 << 30; // counts without completing
        t->Init();
    }
    // One untimed frame keeps first-frame work out of the measured raises.
    engine.frame(1.0f / 60);
    for (auto _ : state)
        hub->EnemyIsKilled();
}
BENCHMARK(BM_EnemyKilledToTenKillTasks);

} // namespace

BENCHMARK_MAIN();
