// The busy world: the open world of the gameplay scene with the hero walking, as the
// headless runner plays it on one core (run under `taskset -c 0`). Later content (walkers,
// cars, enemies, police) joins this scene and so this benchmark.
//   BM_BusyWorldFrame     logic + physics per frame (target at most 0.15 ms); counters:
//                         syncPerBullet = reading the scene ÷ Bullet's own step (target <= 0.1),
//                         physicsPerRaw = the engine's whole physics step ÷ bare Bullet stepping
//                         the same colliders and bodies (the raw side below)
//   BM_BusyWorldStart     start-up to the first gameplay frame with the navigation mesh
//                         cached (target at most 0.4 s)
#include "app/HeadlessRun.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "RawMirror.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

RunnerOptions openWorld() {
    RunnerOptions o;
    o.headless = true;
    o.seconds = 1e9;
    o.mode = "free";
    o.assetDir = FC_ASSET_DIR;
    o.storeDir = std::filesystem::temp_directory_path() / "fc_bench_world";
    std::filesystem::create_directories(o.storeDir);
    return o;
}

std::unique_ptr<HeadlessRun> startOpenWorld() {
    auto run = std::make_unique<HeadlessRun>(openWorld(), std::vector<InputLine>{}, nullptr);
    std::string error;
    if (!run->start(error)) return nullptr;
    return run;
}

void BM_BusyWorldFrame(benchmark::State& state) {
    auto run = startOpenWorld();
    if (!run) {
        state.SkipWithError("the open world did not start");
        return;
    }
    fc::Engine& e = run->engine();
    for (int i = 0; i < 300; ++i) // past the opening flight
        run->stepFrame();
    e.input().setAxis("MoveVertical", 1, 7);
    fc::PhysicsWorld& physics = e.service<fc::PhysicsWorld>();
    const auto before = physics.timing();
    const uint64_t stepsBefore = physics.stepCount();
    RawMirror raw(e);
    double rawSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const uint64_t steps = physics.stepCount();
        run->stepFrame();
        state.PauseTiming();
        const auto a = Clock::now();
        for (uint64_t i = steps; i < physics.stepCount(); ++i) // as many steps as the engine's
            raw.step(e.time().fixedDeltaTime);
        rawSeconds += std::chrono::duration<double>(Clock::now() - a).count();
        state.ResumeTiming();
    }
    const auto& after = physics.timing();
    const double bullet = after.bullet - before.bullet, sync = after.sync - before.sync;
    const double total = after.total - before.total;
    const double frames = static_cast<double>(state.iterations());
    state.counters["syncPerBullet"] = bullet > 0 ? sync / bullet : 0;
    state.counters["physicsPerRaw"] = rawSeconds > 0 ? total / rawSeconds : 0;
    state.counters["physicsUs"] = total / frames * 1e6;
    state.counters["syncUs"] = sync / frames * 1e6;
    state.counters["rawUs"] = rawSeconds / frames * 1e6;
    state.counters["colliders"] = static_cast<double>(raw.objects.size());
    state.counters["moving"] = static_cast<double>(raw.movingCount);
    state.counters["staticsReadPerStep"] =
        static_cast<double>(after.staticsRead - before.staticsRead) /
        static_cast<double>(std::max<uint64_t>(1, physics.stepCount() - stepsBefore));
}
BENCHMARK(BM_BusyWorldFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_BusyWorldStart(benchmark::State& state) {
    startOpenWorld(); // the first start keeps the navigation mesh; the timed ones load it
    for (auto _ : state) {
        auto run = startOpenWorld();
        if (!run) {
            state.SkipWithError("the open world did not start");
            break;
        }
        run->stepFrame(); // the first gameplay frame: start hooks, the first physics step
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BusyWorldStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

} // namespace
