// Taxi jobs in the open world of the gameplay scene (release, run under `taskset -c 0`):
//   BM_BusStopPassengers  a stop's three passengers appearing: three random templates copied
//                         onto its spots (target at most 1 ms)
//   BM_TaxiLogicPerFrame  the taxi logic of one frame with a job running: the taxi counting
//                         its park in the stop and three fares walking (target at most
//                         0.1 ms, shared with the challenges and the tutorial)
#include "app/HeadlessRun.h"
#include "missions/OpenWorldMissionManager.h"
#include "missions/Passenger.h"
#include "missions/TaxiBusStop.h"
#include "missions/TaxiHelper.h"
#include "missions/TaxiMission.h"
#include "missions/TaxiMissionManager.h"
#include "missions/TaxiMissionPick.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

#include "OpenWorldOptions.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct TaxiWorld {
    std::unique_ptr<HeadlessRun> run;
    TaxiHelper* taxi = nullptr;
    TaxiMission* job = nullptr;
    TaxiBusStop* stop = nullptr;

    TaxiWorld() {
        run = std::make_unique<HeadlessRun>(openWorldOptions("fc_bench_taxi"),
                                            std::vector<InputLine>{}, nullptr);
        std::string error;
        if (!run->start(error)) return;
        for (int i = 0; i < 60 * 3; ++i)
            run->stepFrame();
        fc::GameObject* car = run->engine().findObject("Taxi1");
        taxi = car ? car->getComponent<TaxiHelper>() : nullptr;
        if (!taxi) return;
        taxi->GetIn();
        for (int i = 0; i < 60 * 2; ++i)
            run->stepFrame();
        job = taxijobs::current();
        stop = job && job->pick ? job->pick->busStop.get() : nullptr;
    }
    bool ready() const { return taxi && job && stop; }
};

void BM_BusStopPassengers(benchmark::State& state) {
    TaxiWorld w;
    if (!w.ready()) return state.SkipWithError("no running taxi job");
    w.stop->numberOfPassanger = 3;
    for (auto _ : state) {
        w.stop->allPassangers.clear();
        w.stop->GetPassangers();
        state.PauseTiming();
        w.stop->EndBusStop();
        w.run->stepFrame(); // the copies go at the frame's end
        state.ResumeTiming();
    }
    state.counters["passengers"] = static_cast<double>(w.stop->allPassangers.size());
}
BENCHMARK(BM_BusStopPassengers)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_TaxiLogicPerFrame(benchmark::State& state) {
    TaxiWorld w;
    if (!w.ready()) return state.SkipWithError("no running taxi job");
    fc::Engine& e = w.run->engine();
    fc::GameObject* trigger = w.stop->colliderObj.get();
    fc::Collider* zone = trigger ? trigger->getComponent<fc::Collider>() : nullptr;
    if (!zone) return state.SkipWithError("the stop has no trigger");
    // Three fares walking toward a point far down the road.
    fc::GameObject* far = e.createObject("FarTarget");
    far->transform().setPosition(w.taxi->transform().position() + fc::Vec3(300, 0, 0));
    std::vector<Passenger*> fares;
    w.stop->allPassangers.clear();
    w.stop->numberOfPassanger = 3;
    w.stop->GetPassangers();
    w.run->stepFrame();
    for (const auto& p : w.stop->allPassangers)
        if (Passenger* fare = p.get()) {
            fare->SetTarget(far, false, true, w.taxi);
            fares.push_back(fare);
        }
    fc::Time& time = e.time();
    for (auto _ : state) {
        time.time += 0.02;
        time.deltaTime = 0.02f;
        w.taxi->parkTime = 0; // counting, never reporting
        w.taxi->onTriggerStay(*zone);
        for (Passenger* fare : fares)
            fare->onFrame();
    }
    state.counters["fares"] = static_cast<double>(fares.size());
}
BENCHMARK(BM_TaxiLogicPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
