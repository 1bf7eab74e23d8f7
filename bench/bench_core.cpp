// Engine core costs: hook dispatch, delayed calls and timed sequences at game scale.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public fc::Component {
    FC_COMPONENT(Ticker, fc::Component)
public:
    uint64_t frames = 0, steps = 0;
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++steps; }
    void Tick() { invoke("Tick", 0.2f); } // fires every 10 frames, then schedules itself again
};
void Ticker::describe(fc::ClassBuilder<Ticker>& c) {
    c.op("Tick", &Ticker::Tick);
}

constexpr float kStep = 0.02f; // one physics step per frame

// 10,000 components with frame and physics hooks: two hook calls each per frame.
void BM_HookDispatch(benchmark::State& state) {
    fc::Engine e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        e.createObject("t")->addComponent<Ticker>();
    e.frame(kStep);
    for (auto _ : state)
        e.frame(kStep);
    state.SetItemsProcessed(state.iterations() * n * 2);
    state.counters["ns_per_hook"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HookDispatch)->Arg(10000);

// 10,000 pending delayed calls, 1,000 firing a frame (each reschedules itself 0.2 s later).
void BM_DelayedCalls(benchmark::State& state) {
    fc::Engine e;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 100; ++i)
        tickers.push_back(e.createObject("t")->addComponent<Ticker>());
    for (int i = 0; i < 10000; ++i)
        tickers[static_cast<size_t>(i % 100)]->invoke("Tick",
                                                      kStep * static_cast<float>(i % 10) + 0.001f);
    for (int i = 0; i < 20; ++i)
        e.frame(kStep);
    for (auto _ : state)
        e.frame(kStep);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["pending"] = static_cast<double>(e.delayedCalls().pending());
}
BENCHMARK(BM_DelayedCalls);

fc::Sequence loop(float offset) {
    co_await fc::WaitSeconds{offset};
    for (;;)
        co_await fc::WaitSeconds{0.2f};
}

// 10,000 running sequences, 1,000 resuming a frame.
void BM_Sequences(benchmark::State& state) {
    fc::Engine e;
    std::vector<Ticker*> owners;
    for (int i = 0; i < 100; ++i)
        owners.push_back(e.createObject("t")->addComponent<Ticker>());
    for (int i = 0; i < 10000; ++i)
        owners[static_cast<size_t>(i % 100)]->startSequence(
            loop(kStep * static_cast<float>(i % 10) + 0.001f));
    for (int i = 0; i < 20; ++i)
        e.frame(kStep);
    for (auto _ : state)
        e.frame(kStep);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["running"] = static_cast<double>(e.sequences().running());
}
BENCHMARK(BM_Sequences);

} // namespace
