// City load: plan the city, build its objects, colliders and navigation mesh on one core and
// prepare a frame (target at most 1 s of CPU); resident memory is reported after the load.
#include "content/city/CityGenerator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

double residentMegabytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_CityLoad(benchmark::State& state) {
    for (auto _ : state) {
        fc::Engine engine(fc::EngineConfig{FC_ASSET_DIR, {}, 1});
        engine.service<fc::NavMeshWorld>().settings.buildThreads = 1;
        fc::GameObject* o = engine.createObject("City");
        auto* city = o->addComponent<fc::CityGenerator>(); // plans and builds the objects
        engine.frame(1.0f / 60); // start hooks (navigation mesh), the first physics step
        benchmark::DoNotOptimize(engine.service<fc::Renderer>().buildFrame(1280, 720));
        state.counters["buildings"] = static_cast<double>(city->layout().buildings.size());
        state.counters["objects"] = static_cast<double>(engine.objects().size());
        state.counters["residentMB"] = residentMegabytes();
    }
}
BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

} // namespace
