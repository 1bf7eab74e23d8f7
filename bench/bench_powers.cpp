// The hero's powers in the open world of the gameplay scene (the generated city), each
// beside bare Bullet answering the same ray on a mirror of the same world, filtered as the
// engine's query is (triggers skipped, the same layer mask). Run on one core
// (`taskset -c 0`), release build.
//   BM_BeamStep     one beam step (ThrowEyeFireAndIce) ÷ a raw 230-unit ray: ratio <= 1.3
//   BM_IceHitTest   the ice throw's hit test (HitRaycast) ÷ a raw 50-unit ray: ratio <= 1.3
//   BM_PunchHit     one punch event (Rpunch) ÷ a raw 0.95-unit ray: ratio <= 1.3
//   BM_Sensor50     the hero's sensor with 50 objects in range, one pulse: <= 20 us
#include "app/HeadlessRun.h"
#include "hero/IceHeroPlayer.h"
#include "hero/ThirdPersonController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TriggerSensor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

#include "RawMirror.h"

#include "OpenWorldOptions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

struct OpenWorld {
    std::unique_ptr<HeadlessRun> run;
    ThirdPersonController* hero = nullptr;
    IceHeroPlayer* ice = nullptr;

    OpenWorld() {
        const RunnerOptions o = openWorldOptions("fc_bench_powers");
        run = std::make_unique<HeadlessRun>(o, std::vector<InputLine>{}, nullptr);
        std::string error;
        if (!run->start(error)) {
            run.reset();
            return;
        }
        for (int i = 0; i < 300; ++i) // past the opening
            run->stepFrame();
        hero = run->engine().findFirst<ThirdPersonController>();
        ice = run->engine().findFirst<IceHeroPlayer>();
    }
};

// The closest hit that the engine's query would report: triggers skipped, layers on `mask`.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
    uint32_t mask;
    FilteredRay(const btVector3& a, const btVector3& b, uint32_t m)
        : ClosestRayResultCallback(a, b), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->getUserIndex2() == 0 && (mask >> o->getUserIndex() & 1u);
    }
};

float rawRay(BareBullet& raw, const fc::Vec3& from, const fc::Vec3& dir, float length,
             uint32_t mask = ~0u) {
    const btVector3 a = bt(from), b = bt(from + dir * length);
    FilteredRay cb(a, b, mask);
    raw.world.rayTest(a, b, cb);
    return cb.hasHit() ? cb.m_closestHitFraction : 1;
}

// Times `engineSide` and the raw ray alternately; reports both and their ratio.
void versusRaw(benchmark::State& state, const std::function<void()>& engineSide,
               const std::function<void()>& rawSide) {
    double engineSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        engineSide();
        const auto b = Clock::now();
        rawSide();
        const auto c = Clock::now();
        engineSeconds += std::chrono::duration<double>(b - a).count();
        rawSeconds += std::chrono::duration<double>(c - b).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engineUs"] = engineSeconds / n * 1e6;
    state.counters["rawUs"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
}

void BM_BeamStep(benchmark::State& state) {
    OpenWorld w;
    if (!w.hero || !w.hero->MyCamera) return state.SkipWithError("no hero or camera");
    RawMirror raw(w.run->engine());
    const fc::Transform& eye = w.hero->MyCamera->transform();
    float sink = 0;
    versusRaw(
        state, [&] { w.hero->ThrowEyeFireAndIce(); },
        [&] {
            sink += rawRay(raw, eye.position(), eye.forward(), 230,
                           static_cast<uint32_t>(w.hero->IceAndFireMask));
        });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_BeamStep)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_IceHitTest(benchmark::State& state) {
    OpenWorld w;
    if (!w.ice || !w.ice->MainCamera) return state.SkipWithError("no hero powers or camera");
    RawMirror raw(w.run->engine());
    const fc::Transform& eye = w.ice->MainCamera->transform();
    float sink = 0;
    versusRaw(
        state, [&] { w.ice->HitRaycast(); },
        [&] { sink += rawRay(raw, eye.position(), eye.forward(), 50); });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_IceHitTest)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_PunchHit(benchmark::State& state) {
    OpenWorld w;
    if (!w.hero) return state.SkipWithError("no hero");
    RawMirror raw(w.run->engine());
    fc::Transform& self = w.hero->transform();
    fc::Animator* anim = w.hero->anim.get();
    const fc::Transform* bone = anim ? anim->boneTransform(fc::HumanBone::RightLowerArm) : &self;
    float sink = 0;
    versusRaw(
        state, [&] { w.hero->Rpunch(); },
        [&] {
            sink += rawRay(raw, bone->position() - self.forward() * 0.5f, self.forward(), 0.95f,
                           static_cast<uint32_t>(w.hero->WhatIsEnemy));
        });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_PunchHit)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_Sensor50(benchmark::State& state) {
    OpenWorld w;
    fc::TriggerSensor* sensor = w.hero ? w.hero->sensor.get() : nullptr;
    if (!sensor) return state.SkipWithError("no sensor on the hero");
    fc::Engine& e = w.run->engine();
    const fc::Transform& t = sensor->transform();
    const int layer = __builtin_ctz(static_cast<uint32_t>(sensor->detectLayers));
    for (int i = 0; i < 50; ++i) {
        fc::GameObject* o = e.createObject("Target");
        o->setLayer(layer);
        o->transform().setPosition(t.transformPoint(
            sensor->center + fc::Vec3((i % 10 - 4.5f) * 2.5f, 0, (i / 10 - 2) * 3.0f)));
        o->addComponent<fc::BoxCollider>()->size = fc::Vec3(0.6f, 1.8f, 0.6f);
    }
    w.run->stepFrame();
    sensor->Pulse();
    const size_t seen = sensor->DetectedCount();
    for (auto _ : state)
        sensor->Pulse();
    state.counters["detected"] = static_cast<double>(seen);
}
BENCHMARK(BM_Sensor50)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
