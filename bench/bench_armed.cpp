// Armed gangsters and walkers on the navigation mesh (release, run under `taskset -c 0`):
//   BM_ArmedChaseStep   the open world of the gameplay scene with its six armed gangsters
//                       hostile and chasing a hero that keeps moving away (routes planned
//                       on the city's mesh) and 20 walkers strolling it: the gangsters'
//                       frame work plus one crowd step, per 0.02 s physics step (target at
//                       most 0.3 ms)
//   BM_WalkersOurs / BM_WalkersRawCrowd  the same 20 walkers with the same targets on one
//                       mesh, through NavMeshAgent and NavMeshWorld, beside a bare
//                       DetourCrowd with the same agent settings (target ratio at most 1.2)
#include "app/HeadlessRun.h"
#include "combat/EnemyStates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshWorld.h"

#include "OpenWorldOptions.h"

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using fc::NavArea;
using fc::Vec3;

constexpr int kWalkers = 20;
constexpr float kStep = 0.02f;

// ---- the gameplay scene ----------------------------------------------------------------------

struct ArmedWorld {
    std::unique_ptr<HeadlessRun> run;
    std::vector<EnemyStates*> gangsters;
    std::vector<fc::NavMeshAgent*> walkers;
    fc::GameObject* hero = nullptr;
    Vec3 home{0};

    ArmedWorld() {
        const RunnerOptions o = openWorldOptions("fc_bench_armed");
        run = std::make_unique<HeadlessRun>(o, std::vector<InputLine>{}, nullptr);
        std::string error;
        if (!run->start(error)) return;
        fc::Engine& e = run->engine();
        for (int i = 0; i < 60 * 3; ++i)
            run->stepFrame();
        if (fc::GameObject* gang = e.findObject("MeleeGang")) gang->setActive(false);
        hero = e.findWithTag("Player");
        if (!hero) return;
        home = hero->transform().position();
        for (fc::GameObject* p : e.findAllWithTag("Pedestrains"))
            if (auto* s = p->getComponent<EnemyStates>()) {
                s->DoDamge(0.0f);
                gangsters.push_back(s);
            }
        auto& nav = e.service<fc::NavMeshWorld>();
        fc::Random& rng = e.random();
        auto near = [&] {
            const Vec3 p = home + Vec3(rng.range(-60.0f, 60.0f), 0, rng.range(-60.0f, 60.0f));
            const auto hit = nav.SamplePosition(p, 10);
            return hit ? hit->position : home;
        };
        for (int i = 0; i < kWalkers; ++i) {
            fc::GameObject* w = e.createObject("Walker");
            w->transform().setPosition(near());
            auto* a = w->addComponent<fc::NavMeshAgent>();
            a->speed = 1.3f;
            walkers.push_back(a);
        }
        run->stepFrame();
        for (auto* a : walkers)
            a->SetDestination(near());
        for (int i = 0; i < 30; ++i)
            run->stepFrame();
    }

    // The hero walks a 40 m circle round its start, so the gangsters never catch it.
    void moveHero(double t) {
        const float a = static_cast<float>(t) * 0.4f;
        hero->transform().setPosition(home + Vec3(std::cos(a) * 40, 0, std::sin(a) * 40));
    }
};

void BM_ArmedChaseStep(benchmark::State& state) {
    static ArmedWorld world;
    if (world.gangsters.size() != 6 || world.walkers.size() != kWalkers) {
        state.SkipWithError("the gameplay scene has no six gangsters or no mesh");
        return;
    }
    fc::Engine& e = world.run->engine();
    auto& nav = e.service<fc::NavMeshWorld>();
    double t = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t += kStep;
        world.moveHero(t);
        world.run->stepFrame(); // the clock moves on (and everything else gets its frame)
        state.ResumeTiming();
        for (EnemyStates* s : world.gangsters)
            s->onFrame();
        nav.step(kStep);
    }
    int chasing = 0;
    for (EnemyStates* s : world.gangsters)
        chasing += s->follow;
    state.counters["chasing"] = chasing;
}
BENCHMARK(BM_ArmedChaseStep)->Unit(benchmark::kMicrosecond);

// ---- walkers: ours beside a bare crowd ----------------------------------------------------

constexpr float kCitySize = 300, kBlock = 40, kRoad = 10, kPitch = kBlock + kRoad;

fc::NavBuildInput makeCity() {
    fc::NavBuildInput in;
    in.addBox({kCitySize / 2, -0.5f, kCitySize / 2}, {kCitySize, 1, kCitySize}, NavArea::Road);
    const int blocks = static_cast<int>(kCitySize / kPitch);
    for (int bz = 0; bz < blocks; ++bz)
        for (int bx = 0; bx < blocks; ++bx) {
            const float x = kRoad / 2 + kBlock / 2 + bx * kPitch;
            const float z = kRoad / 2 + kBlock / 2 + bz * kPitch;
            in.addBox({x, 0.075f, z}, {kBlock, 0.15f, kBlock}, NavArea::Walkable);
            in.addBox({x, 10, z}, {kBlock - 8, 20, kBlock - 8}, NavArea::Obstacle);
        }
    return in;
}

// Pavement trips from one corner of the city to the opposite one (over 200 m, so nobody
// arrives within the measured steps).
std::vector<std::pair<Vec3, Vec3>> walkerTrips() {
    std::vector<std::pair<Vec3, Vec3>> trips;
    fc::Random rng(7);
    auto spot = [&](int bx, int bz) {
        const float x = kRoad / 2 + 2 + bx * kPitch, z = kRoad / 2 + 2 + bz * kPitch;
        return Vec3(x + rng.range(0.0f, kBlock - 4), 0.15f, z);
    };
    for (int i = 0; i < kWalkers; ++i) {
        const int a = rng.range(0, 2), b = rng.range(4, 6);
        trips.emplace_back(i % 2 ? spot(a, a) : spot(b, b), i % 2 ? spot(b, b) : spot(a, a));
    }
    return trips;
}
// 100 s of walking: the same steps on both sides.
constexpr int kWalkSteps = 5000;

void BM_WalkersOurs(benchmark::State& state) {
    fc::Engine engine;
    auto& nav = engine.service<fc::NavMeshWorld>();
    nav.build(makeCity());
    std::vector<fc::NavMeshAgent*> agents;
    const auto trips = walkerTrips();
    for (const auto& [from, to] : trips) {
        fc::GameObject* o = engine.createObject("Walker");
        o->transform().setPosition(from);
        auto* a = o->addComponent<fc::NavMeshAgent>();
        a->speed = 1.3f;
        agents.push_back(a);
    }
    engine.frame(kStep);
    for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination(trips[i].second);
    for (auto _ : state)
        nav.step(kStep);
    int moving = 0;
    for (auto* a : agents)
        moving += glm::length(a->velocity()) > 0.5f;
    state.counters["moving"] = moving;
}
BENCHMARK(BM_WalkersOurs)->Unit(benchmark::kMicrosecond)->Iterations(kWalkSteps);

void BM_WalkersRawCrowd(benchmark::State& state) {
    fc::NavBuildSettings settings;
    fc::NavMeshPtr mesh = fc::NavMeshBuilder(settings).build(makeCity());
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery);
    query->init(mesh.get(), 2048);
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(128, settings.agentRadius, mesh.get()); // as NavMeshWorld's first crowd
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.horizTime = 1.0f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &oa);
    crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = 1.3f;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const float extents[3] = {2, 4, 2};
    for (const auto& [from, to] : walkerTrips()) {
        dtPolyRef start = 0, end = 0;
        float s[3], t[3];
        query->findNearestPoly(&from.x, extents, crowd->getFilter(0), &start, s);
        query->findNearestPoly(&to.x, extents, crowd->getFilter(0), &end, t);
        const int slot = crowd->addAgent(s, &p);
        if (slot >= 0 && end) crowd->requestMoveTarget(slot, end, t);
    }
    for (auto _ : state)
        crowd->update(kStep, nullptr);
    int moving = 0;
    for (int i = 0; i < crowd->getAgentCount(); ++i)
        if (const dtCrowdAgent* a = crowd->getAgent(i); a->active) moving += dtVlen(a->vel) > 0.5f;
    state.counters["moving"] = moving;
}
BENCHMARK(BM_WalkersRawCrowd)->Unit(benchmark::kMicrosecond)->Iterations(kWalkSteps);

} // namespace

BENCHMARK_MAIN();
