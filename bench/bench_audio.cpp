// Audio costs per frame: moving 3-D sources through the render-phase update, and the
// pooled one-shot pattern of the game's positioned effects.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

fc::AudioClipPtr beep() {
    return fc::AudioClip::fromFloat("beep", std::vector<float>(32000, 0.1f), 1, 32000);
}

// `n` looping 3-D sources on moving objects, heard by a listener: the update of one frame.
void BM_AudioUpdate(benchmark::State& state) {
    fc::Engine e;
    auto& audio = e.service<fc::AudioSystem>();
    audio.mixer().addGroup("effects");
    e.createObject("ear")->addComponent<fc::AudioListener>();
    const auto clip = beep();
    std::vector<fc::AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = e.createObject("s")->addComponent<fc::AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->spatialBlend = 1;
        s->outputGroup.name = "effects";
        s->play();
        sources.push_back(s);
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        for (auto* s : sources)
            s->transform().setPosition({t, 0, static_cast<float>(sources.size())});
        audio.update(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioUpdate)->Arg(8)->Arg(32);

// Eight pooled sources reused in turn, as the sound manager's positioned effects are.
void BM_PooledPositionedEffect(benchmark::State& state) {
    fc::Engine e;
    e.createObject("ear")->addComponent<fc::AudioListener>();
    const auto clip = beep();
    std::vector<fc::AudioSource*> pool;
    for (int i = 0; i < 8; ++i) {
        auto* s = e.createObject("pool")->addComponent<fc::AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 1;
        pool.push_back(s);
    }
    size_t next = 0;
    for (auto _ : state) {
        auto* s = pool[next++ % pool.size()];
        s->clip = clip;
        s->transform().setPosition({1, 0, 2});
        s->play();
    }
}
BENCHMARK(BM_PooledPositionedEffect);

} // namespace
