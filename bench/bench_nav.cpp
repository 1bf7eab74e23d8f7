// Navigation: building the mesh of a 600 m x 600 m city of blocks (target at most 2 s) and
// one crowd step of 200 agents walking it (target at most 1 ms).
#include "platform/core/Engine.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"

#include <benchmark/benchmark.h>

namespace {

using fc::NavArea;
using fc::Vec3;

constexpr float kCitySize = 600;
constexpr float kBlock = 40; // block side, metres
constexpr float kRoad = 10;  // road width, metres
constexpr float kPitch = kBlock + kRoad;
// 600 / (40 + 10) gives exactly 12 blocks a side, so 144 blocks and, at four each, 576 buildings.
constexpr int kBlocks = static_cast<int>(kCitySize / kPitch);

// Roads at ground level, raised pavement blocks, four buildings on each block.
fc::NavBuildInput makeCity() {
    fc::NavBuildInput in;
    // The slab is 1 m thick and centred at y = -0.5, so its top, the road surface, lies at y = 0.
    in.addBox({kCitySize / 2, -0.5f, kCitySize / 2}, {kCitySize, 1, kCitySize}, NavArea::Road);
    for (int bz = 0; bz < kBlocks; ++bz) {
        for (int bx = 0; bx < kBlocks; ++bx) {
            // Half a road runs along the city's edge: block 0 is centred at 25 and spans 5 to 45,
            // block 1 is centred at 75, and the road between them spans 45 to 55.
            const float x = kRoad / 2 + kBlock / 2 + bx * kPitch;
            const float z = kRoad / 2 + kBlock / 2 + bz * kPitch;
            in.addBox({x, 0.075f, z}, {kBlock, 0.15f, kBlock}, NavArea::Walkable);
            for (int q = 0; q < 4; ++q) {
                // The two low bits of q pick the corner. A 14 m building centred 9 m out covers 2
                // to 16 m from the block's centre, which leaves a 4 m alley between neighbours and
                // 4 m of pavement outside.
                const float ox = (q & 1) ? 9.0f : -9.0f, oz = (q & 2) ? 9.0f : -9.0f;
                // Heights vary from 10 to 39 m but are the same on every run: bx = 1, bz = 2, q =
                // 3 gives 48 % 30 = 18, so 28 m.
                const float h = 10 + static_cast<float>((bx * 7 + bz * 13 + q * 5) % 30);
                in.addBox({x + ox, 0.15f + h / 2, z + oz}, {14, h, 14}, NavArea::Obstacle);
            }
        }
    }
    return in;
}

void BM_NavMeshBuildCity(benchmark::State& state) {
    // The input is made once, outside the loop, so that only the mesh build is timed.
    const fc::NavBuildInput city = makeCity();
    fc::Engine engine;
    auto& nav = engine.service<fc::NavMeshWorld>();
    nav.settings.buildThreads = static_cast<int>(state.range(0)); // 0: one per core, at most 8
    for (auto _ : state)
        benchmark::DoNotOptimize(nav.build(city));
    state.counters["polygons"] = nav.lastBuild().polygons;
    state.counters["tiles"] = nav.lastBuild().tilesX * nav.lastBuild().tilesZ;
}
BENCHMARK(BM_NavMeshBuildCity)
    ->Arg(0)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_NavCrowdStep200(benchmark::State& state) {
    fc::Engine engine;
    auto& nav = engine.service<fc::NavMeshWorld>();
    nav.build(makeCity());
    std::vector<fc::NavMeshAgent*> agents;
    fc::Random& rng = engine.random();
    auto roadPoint = [&] {
        // A road is centred on each multiple of kPitch, so 2 m off that line is still on it: lane
        // 3 gives 152, inside the road from 145 to 155.
        const int lane = static_cast<int>(rng.range(0, kBlocks));
        const float along = rng.range(5.0f, kCitySize - 5);
        return rng.range(0, 2) == 0 ? Vec3(lane * kPitch + 2, 0, along)
                                    : Vec3(along, 0, lane * kPitch + 2);
    };
    for (int i = 0; i < 200; ++i) {
        fc::GameObject* o = engine.createObject("Walker");
        o->transform().setPosition(roadPoint());
        agents.push_back(o->addComponent<fc::NavMeshAgent>());
    }
    engine.frame(1.0f / 60);
    for (auto* a : agents)
        a->SetDestination(roadPoint());
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60); // everyone under way
    // Only the navigation step is timed here; the whole engine frames above are preparation.
    for (auto _ : state)
        nav.step(1.0f / 60);
}
BENCHMARK(BM_NavCrowdStep200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
