// Gameplay scene load: the scene file with the city (plan, objects, colliders, navigation
// mesh), every manager, the UI and the level content, up to the first drawn frame, on one core
// (target at most 1 s of CPU and 256 MB resident).
#include "app/Classes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

double residentMegabytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// What the loading scene leaves behind (the surviving managers), as the runner brings it in.
void bootPersistent(fc::Engine& e) {
    std::ifstream names(std::string(FC_ASSET_DIR) + "/input.json");
    std::string error;
    e.input().declareFrom(nlohmann::json::parse(names), error);
    std::vector<std::string> errors;
    e.scenes().readBuildList(std::string(FC_ASSET_DIR) + "/scenes/build.json", errors);
    std::ifstream in(std::string(FC_ASSET_DIR) + "/scenes/build.json");
    const auto build = nlohmann::json::parse(in);
    for (const auto& name : build.value("persistent", nlohmann::json::array()))
        if (fc::GameObject* o = e.instantiate(e.templates().ref(name.get<std::string>())))
            o->name = name.get<std::string>();
    e.frame(1.0f / 60);
}

void BM_GameplaySceneLoad(benchmark::State& state) {
    registerAllClasses();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<fc::Engine>(fc::EngineConfig{FC_ASSET_DIR, {}, 1});
        engine->service<fc::NavMeshWorld>().settings.buildThreads = 1;
        bootPersistent(*engine);
        state.ResumeTiming();
        if (!engine->scenes().loadNow(2)) {
            state.SkipWithError("the gameplay scene did not load");
            break;
        }
        engine->frame(1.0f / 60); // start hooks (navigation mesh), the first physics step
        benchmark::DoNotOptimize(engine->service<fc::Renderer>().buildFrame(1280, 720));
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(engine->objects().size());
        state.counters["residentMB"] = residentMegabytes();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameplaySceneLoad)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3);

} // namespace
