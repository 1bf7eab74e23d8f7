// Gameplay kits: one step of a hero's cape (3 x 7 points, nine body capsules, one fence)
// and the sheet mesh drawn from it.
#include "platform/kits/ClothStrip.h"
#include "platform/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_CapeStepAndSheet(benchmark::State& state) {
    fc::ClothStrip strip;
    std::vector<fc::ClothCapsule> body;
    for (int i = 0; i < 9; ++i)
        body.push_back({{-0.2f + 0.05f * i, 0.9f, 0.1f}, {-0.2f + 0.05f * i, 1.5f, 0.1f}, 0.13f});
    const fc::ClothFence fence{{0, 1.6f, 0}, {0, 1, 0}, {0, 0, -1}};
    fc::MeshData mesh;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        const fc::Vec3 at{std::sin(t) * 3, 0, t * 6};
        const fc::Vec3 anchors[] = {at + fc::Vec3(-0.22f, 1.5f, -0.12f),
                                    at + fc::Vec3(0, 1.5f, -0.12f),
                                    at + fc::Vec3(0.22f, 1.5f, -0.12f)};
        strip.step(1.0f / 60, anchors, body, {0.8f, 0, 0.5f}, std::span(&fence, 1));
        fc::buildSheet(mesh, strip.points(), 3, 7);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(BM_CapeStepAndSheet);

} // namespace
