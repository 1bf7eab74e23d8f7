// Hover vehicles: the driven free hover car's own logic of one frame and step without the
// physics step (four corner casts, the thrust, the seat glide and the car camera; 0.1 ms),
// and one get-in or get-out of the free hover car and of the hovercraft (0.5 ms).
#include "SeatedHero.h"

#include "platform/core/Transform.h"
#include "platform/kits/HoverCraft.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/HoverCarHelper.h"
#include "vehicles/HoverCraftHelper.h"

#include <benchmark/benchmark.h>

namespace {

// A street's ground and boxes, the hero with the switcher's parts, and a hover vehicle with
// its seat, entry point and touch buttons, as the gameplay scene has them.
struct HoverScene {
    fc::Engine engine;
    fc::GameObject* ride = nullptr;
    fc::HoverCraft* craft = nullptr;
    fc::CarCamera* rig = nullptr;

    template <class Helper>
    Helper* build() {
        for (const char* a : {"MoveHorizontal", "MoveVertical"})
            engine.input().declareAxis(a);
        for (const char* b : {"HoverAccelerate", "HoverReverse", "HoverLeft", "HoverRight"})
            engine.input().declareButton(b);
        auto* ground = engine.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {200, 1, 200};
        for (int i = 0; i < 60; ++i) {
            auto* box = engine.createObject("Box");
            box->transform().setPosition(
                {static_cast<float>(i % 10) * 6 - 27, 1, static_cast<float>(i / 10) * 6 + 8});
            box->addComponent<fc::BoxCollider>()->size = {2, 2, 2};
        }
        makeSeatedHeroParts(engine);
        rig = engine.findFirst<fc::CarCamera>();
        ride = engine.createObject("Ride");
        ride->transform().setPosition({0, 0.6f, 0});
        ride->addComponent<fc::Rigidbody>()->mass = 600;
        ride->addComponent<fc::BoxCollider>()->size = {2, 0.8f, 4};
        craft = ride->addComponent<fc::HoverCraft>();
        auto* helper = ride->addComponent<Helper>();
        helper->controls = engine.createObject("mobileBtns")->handle();
        helper->sitPos = engine.createObject("sitPos", &ride->transform())->handle();
        auto* entry = engine.createObject("getInObj", &ride->transform());
        entry->transform().setLocalPosition({-1.7f, 0, 0});
        helper->getInObj = helper->getOutPos = entry->handle();
        engine.frame(0.02f);
        return helper;
    }
};

void BM_DrivenHoverCarLogic(benchmark::State& state) {
    HoverScene scene;
    auto* helper = scene.build<HoverCarHelper>();
    helper->GetIn(); // and at once through its delayed steps: seated and driven
    helper->cancelInvokes();
    helper->StopLerping();
    helper->EnableCar();
    scene.craft->throttleInput = 1;
    scene.craft->turnInput = 0.3f;
    helper->startLerping = true; // the seat glide's frame costs the most; count it
    for (auto _ : state) {
        helper->onFrame();
        scene.craft->onFrame();
        scene.craft->onPhysicsStep();
        scene.rig->onFrame();
    }
    state.counters["grounded"] = scene.craft->GroundedCorners();
}
BENCHMARK(BM_DrivenHoverCarLogic)->Unit(benchmark::kMicrosecond);

template <class Helper>
void BM_HoverGetInThenOut(benchmark::State& state) {
    HoverScene scene;
    auto* helper = scene.build<Helper>();
    for (auto _ : state) {
        helper->GetIn();
        helper->GetOut();
        helper->cancelInvokes();
    }
    state.counters["switches"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HoverGetInThenOut<HoverCarHelper>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverGetInThenOut<HoverCraftHelper>)->Unit(benchmark::kMicrosecond);

} // namespace
