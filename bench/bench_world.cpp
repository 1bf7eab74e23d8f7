// The busy world: the open world of the gameplay scene with the hero walking, as the
// headless runner plays it on one core (run under `taskset -c 0`). Later content (walkers,
// cars, enemies, police) joins this scene and so this benchmark.
//   BM_BusyWorldFrame     logic + physics per frame (target at most 0.15 ms); counters:
//                         syncPerBullet = reading the scene ÷ Bullet's own step (target <= 0.1),
//                         physicsPerRaw = the engine's whole physics step ÷ bare Bullet stepping
//                         the same colliders and bodies (the raw side below)
//   BM_BusyWorldStart     start-up to the first gameplay frame with the navigation mesh
//                         cached (target at most 0.4 s)
//   BM_BlastBurns30Props  a landing blast's frame burning 30 props (target at most 1.5 ms)
//   BM_BrokenPropsSettle  50 broken props' pieces settling: physicsPerRaw (target <= 1.1)
#include "app/HeadlessRun.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/DestructibleProp.h"

#include "RawMirror.h"

#include "OpenWorldOptions.h"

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
    return openWorldOptions("fc_bench_world");
}

std::unique_ptr<HeadlessRun> startOpenWorld() {
    auto run = std::make_unique<HeadlessRun>(openWorld(), std::vector<InputLine>{}, nullptr);
    std::string error;
    if (!run->start(error)) return nullptr;
    return run;
}

// Steps the engine a frame per iteration and bare Bullet as many steps alongside (untimed),
// and reports the physics counters.
void stepAgainstRaw(benchmark::State& state, HeadlessRun& run) {
    fc::Engine& e = run.engine();
    fc::PhysicsWorld& physics = e.service<fc::PhysicsWorld>();
    const auto before = physics.timing();
    const uint64_t stepsBefore = physics.stepCount();
    RawMirror raw(e);
    double rawSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const uint64_t steps = physics.stepCount();
        run.stepFrame();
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

void BM_BusyWorldFrame(benchmark::State& state) {
    auto run = startOpenWorld();
    if (!run) {
        state.SkipWithError("the open world did not start");
        return;
    }
    for (int i = 0; i < 300; ++i) // past the opening flight
        run->stepFrame();
    run->engine().input().setAxis("MoveVertical", 1, 7);
    stepAgainstRaw(state, *run);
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

// The open world past its opening flight; null (the benchmark skipped) when it did not start.
std::unique_ptr<HeadlessRun> pastOpening(benchmark::State& state) {
    auto run = startOpenWorld();
    if (!run) {
        state.SkipWithError("the open world did not start");
        return nullptr;
    }
    for (int i = 0; i < 300; ++i)
        run->stepFrame();
    return run;
}

// The city's whole props, the next `n` in the city's order.
std::vector<DestructibleProp*> wholeProps(fc::Engine& e, size_t n) {
    std::vector<DestructibleProp*> out;
    fc::GameObject* props = e.findObject("Props");
    for (fc::Transform* t : props ? props->transform().children() : std::vector<fc::Transform*>{})
        if (auto* p = t->gameObject().getComponent<DestructibleProp>();
            p && t->gameObject().activeSelf() && out.size() < n)
            out.push_back(p);
    return out;
}

// A landing blast's frame: 30 props burnt at once (copies, events, sounds, drops), then the
// frame that starts the copies.
void BM_BlastBurns30Props(benchmark::State& state) {
    auto run = pastOpening(state);
    if (!run) return;
    for (auto _ : state) {
        state.PauseTiming();
        const auto props = wholeProps(run->engine(), 30);
        state.ResumeTiming();
        for (DestructibleProp* p : props)
            p->InstantiateFirePropInstantly();
        run->stepFrame();
    }
}
BENCHMARK(BM_BlastBurns30Props)->Unit(benchmark::kMillisecond)->Iterations(20);

// 50 props broken in one frame, their loose pieces falling and settling: the engine's physics
// against bare Bullet with the same bodies (target physicsPerRaw <= 1.1).
void BM_BrokenPropsSettle(benchmark::State& state) {
    auto run = pastOpening(state);
    if (!run) return;
    for (DestructibleProp* p : wholeProps(run->engine(), 50))
        p->InstantiatePrefabWithoutForce();
    run->stepFrame(); // the pieces' bodies join the world
    stepAgainstRaw(state, *run);
}
BENCHMARK(BM_BrokenPropsSettle)->Unit(benchmark::kMicrosecond)->Iterations(240);

} // namespace
