// Per-frame cost of the scene helpers that run every frame: 1,000 objects turning
// (`rotate`), drifting (`Movement`) and facing the camera (`BillboardFX`), one frame each.
#include "display/display.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFile.h"
#include "platform/render/render.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Describes one plain object named Cam and n helper-carrying objects as scene JSON in memory,
// instantiates them through the scene parser and times whole engine frames. The classes are
// registered first because the scene names its component types as strings. The run with n = 0
// measures the bare frame, so subtracting it from the run with 1,000 leaves the helpers' share.
void BM_HelpersFrame(benchmark::State& state) {
    fc::registerRenderClasses();
    registerDisplayClasses();
    fc::Engine engine;
    const int n = static_cast<int>(state.range(0));
    fc::json objects = fc::json::array();
    objects.push_back({{"name", "Cam"}, {"id", "cam"}, {"rotation", {0, 30, 0}}});
    // Objects fill a grid 40 wide, one unit apart: i = 85 lands at x = 5, z = 2.
    for (int i = 0; i < n; ++i)
        objects.push_back(
            {{"name", "O" + std::to_string(i)},
             {"position", {i % 40, 0, i / 40}},
             {"components",
              {{{"type", "rotate"}},
               {{"type", "Movement"}, {"fields", {{"movementVector", {0.1, 0, 0}}}}},
               {{"type", "BillboardFX"}, {"fields", {{"camTransform", {{"ref", "cam"}}}}}}}}});
    std::vector<std::string> errors;
    auto scene = fc::parseScene({{"name", "B"}, {"objects", objects}}, "bench.json",
                                engine.templates(), errors);
    if (!scene) {
        state.SkipWithError(errors.empty() ? "scene refused" : errors.front().c_str());
        return;
    }
    fc::SceneBuilder(engine).instantiateScene(*scene, 0);
    engine.frame(1.0f / 60); // first-frame hooks
    for (auto _ : state)
        engine.frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_HelpersFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
