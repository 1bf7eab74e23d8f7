// City traffic on the generated city of the gameplay scene (run under `taskset -c 0`), with
// the spawner raised to 60 cars and 150 people:
//   BM_TrafficLogicFrame    the traffic's own work for one 60 fps frame (the spawner's
//                           sweep and fill, every car's AI, driver and anti-roll bars for one
//                           physics step, every walker), without the physics step
//                           (target at most 0.8 ms); counter allocsPerFrame (target 0)
//   BM_RecycleAndSpawnCar   one car back into its pool and one out of it onto a lane
//   BM_RecycleAndSpawnPerson the same for a person (targets at most 20 us per spawn or
//                           recycle, so 40 us per iteration)
#include "app/HeadlessRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficCarDriver.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/kits/TrafficWalker.h"

#include "OpenWorldOptions.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<uint64_t> gAllocations{0};
} // namespace

// Counting replacements of the global allocation functions; GCC cannot see that the
// replaced new pairs with this delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct TrafficWorld {
    std::unique_ptr<HeadlessRun> run;
    fc::TrafficSpawner* spawner = nullptr;

    TrafficWorld() {
        const RunnerOptions o = openWorldOptions("fc_bench_traffic");
        run = std::make_unique<HeadlessRun>(o, std::vector<InputLine>{}, nullptr);
        std::string error;
        if (!run->start(error)) return;
        fc::Engine& e = run->engine();
        for (int i = 0; i < 60 * 3; ++i)
            run->stepFrame(); // the spawner starts after 2 s
        spawner = e.findFirst<fc::TrafficSpawner>();
        if (!spawner) return;
        spawner->maxCars = 60;
        spawner->maxPedestrians = 150;
        for (int i = 0; i < 60 * 8; ++i)
            run->stepFrame();
    }

    void logicFrame() {
        spawner->onFrame();
        for (const auto& h : spawner->cars) {
            fc::GameObject* o = h.get();
            if (!o) continue;
            if (auto* ai = o->getComponent<fc::TrafficCarAI>()) ai->onPhysicsStep();
            if (auto* d = o->getComponent<fc::TrafficCarDriver>()) {
                d->onPhysicsStep();
                for (const auto& bar : d->antiRollBars)
                    if (bar) bar->onPhysicsStep();
                d->onFrame();
            }
        }
        for (const auto& h : spawner->pedestrians)
            if (fc::GameObject* o = h.get())
                if (auto* w = o->getComponent<fc::TrafficWalker>()) w->onFrame();
    }
};

TrafficWorld& world() {
    static TrafficWorld w;
    return w;
}

void BM_TrafficLogicFrame(benchmark::State& state) {
    TrafficWorld& w = world();
    if (!w.spawner) {
        state.SkipWithError("no open world with a traffic spawner");
        return;
    }
    for (int i = 0; i < 30; ++i)
        w.logicFrame(); // warm
    const uint64_t before = gAllocations.load();
    for (auto _ : state)
        w.logicFrame();
    state.counters["allocsPerFrame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["cars"] = static_cast<double>(w.spawner->cars.size());
    state.counters["people"] = static_cast<double>(w.spawner->pedestrians.size());
}
BENCHMARK(BM_TrafficLogicFrame)->Unit(benchmark::kMicrosecond);

template <bool Car>
void recycleAndSpawn(benchmark::State& state) {
    TrafficWorld& w = world();
    if (!w.spawner) {
        state.SkipWithError("no open world with a traffic spawner");
        return;
    }
    auto& list = Car ? w.spawner->cars : w.spawner->pedestrians;
    int failed = 0;
    for (auto _ : state) {
        if (list.empty()) break;
        w.spawner->recycle(*list.back());
        if (!(Car ? w.spawner->spawnCar() : w.spawner->spawnPedestrian())) ++failed;
    }
    state.counters["noPlace"] = failed;
}
void BM_RecycleAndSpawnCar(benchmark::State& state) {
    recycleAndSpawn<true>(state);
}
void BM_RecycleAndSpawnPerson(benchmark::State& state) {
    recycleAndSpawn<false>(state);
}
BENCHMARK(BM_RecycleAndSpawnCar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecycleAndSpawnPerson)->Unit(benchmark::kMicrosecond);

} // namespace
