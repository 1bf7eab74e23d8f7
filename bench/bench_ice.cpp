// The freeze components (run under `taskset -c 0`, release build).
//   BM_FreezeCar       one FreezeThis on a car with eight child meshes and its two effects
//                      (target at most 10 us a freeze); the car is built untimed.
//   BM_IdleFreezeFrame a frame of 1,775 props carrying PropsIce and 300 parked cars with a
//                      dormant CarIce, nothing frozen; counter frameHooks = the frame hooks
//                      the five classes declare (target 0: idle ones cost nothing a frame)
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "world/BigSignboardsIce.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/HelicopterIce.h"
#include "world/PropsIce.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kChildMeshes = 8;

fc::MeshRenderer* meshUnder(fc::Engine& e, fc::GameObject& parent, const char* name) {
    return e.createObject(name, &parent.transform())->addComponent<fc::MeshRenderer>();
}

// A parked car as the city places one: body, eight parts, both effects, CarIce asleep.
CarIce* parkedCar(fc::Engine& e, float x) {
    fc::GameObject* car = e.createObject("Car");
    car->setActive(false);
    car->transform().setPosition({x, 0, 0});
    auto* ice = car->addComponent<CarIce>();
    ice->setEnabled(false);
    ice->carMesh = meshUnder(e, *car, "Body")->handleAs<fc::MeshRenderer>();
    for (int i = 0; i < kChildMeshes; ++i)
        ice->childMeshes.push_back(meshUnder(e, *car, "Part")->handleAs<fc::MeshRenderer>());
    ice->freezeFX = e.createObject("freezeFX", &car->transform())->handle();
    ice->shatterFX = e.createObject("shatterFX", &car->transform())->handle();
    ice->frozenWaitTime = 1.5f;
    ice->freezeMaterial.color = {0.6f, 0.85f, 1, 0.8f};
    car->setActive(true);
    return ice;
}

PropsIce* streetProp(fc::Engine& e, float x) {
    fc::GameObject* prop = e.createObject("Prop");
    prop->setActive(false);
    prop->transform().setPosition({x, 0, 5});
    auto* ice = prop->addComponent<PropsIce>();
    ice->propMesh = prop->addComponent<fc::MeshRenderer>()->handleAs<fc::MeshRenderer>();
    ice->freezeFX = e.createObject("freezeFX", &prop->transform())->handle();
    ice->shatterFX = e.createObject("shatterFX", &prop->transform())->handle();
    prop->setActive(true);
    return ice;
}

void BM_FreezeCar(benchmark::State& state) {
    constexpr int kBatch = 64;
    fc::Engine engine;
    std::vector<CarIce*> cars;
    for (auto _ : state) {
        cars.clear();
        for (int i = 0; i < kBatch; ++i)
            cars.push_back(parkedCar(engine, static_cast<float>(i) * 6));
        engine.frame(kFrame);
        const auto begin = std::chrono::steady_clock::now();
        for (CarIce* car : cars)
            car->FreezeThis();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        for (CarIce* car : cars) {
            engine.destroy(&car->gameObject());
            engine.destroy(car->freezeFX.get());
            engine.destroy(car->shatterFX.get());
        }
        engine.frame(kFrame);
    }
    // Time per freeze, from the batches' timed seconds.
    state.counters["perFreeze"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kBatch),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FreezeCar)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_IdleFreezeFrame(benchmark::State& state) {
    fc::Engine engine;
    for (int i = 0; i < 1775; ++i)
        streetProp(engine, static_cast<float>(i) * 2);
    for (int i = 0; i < 300; ++i)
        parkedCar(engine, static_cast<float>(i) * 6);
    engine.frame(kFrame);
    for (auto _ : state)
        engine.frame(kFrame);
    state.counters["frameHooks"] =
        static_cast<double>(CarIce::staticClass().hooks | CharacterIce::staticClass().hooks |
                            PropsIce::staticClass().hooks | HelicopterIce::staticClass().hooks |
                            BigSignboardsIce::staticClass().hooks);
}
BENCHMARK(BM_IdleFreezeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
