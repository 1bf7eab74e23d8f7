// The driven helicopter's and the ridden bicycle's own logic of one frame and one step,
// without the physics step (target 0.1 ms each): flight, rotors, ground probe and camera;
// rider logic, pedals, suspension, sounds, skid marks and camera.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/BicyclePedals.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/BicycleSkids.h"
#include "platform/kits/BicycleSounds.h"
#include "platform/kits/BicycleSuspension.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/HelicopterFlight.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/LineRenderer.h"
#include "vehicles/HelicopterHelper.h"

#include <benchmark/benchmark.h>

namespace {

using fc::Vec3;

// Both benchmarks share this ground. The slab is 1 thick and centred at y = -0.5, so its top face
// lies at y = 0 and heights given elsewhere count from there.
void street(fc::Engine& engine) {
    auto* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<fc::BoxCollider>()->size = {400, 1, 400};
    // Ten columns by six rows: box 0 stands at x = -54, z = 10 and box 59 at x = 54, z = 70. The
    // two middle columns, at x = -6 and 6, leave a gap 6 wide along x = 0, where the vehicles
    // start.
    for (int i = 0; i < 60; ++i) {
        auto* o = engine.createObject("Box");
        o->transform().setPosition(
            {static_cast<float>(i % 10) * 12 - 54, 4, static_cast<float>(i / 10) * 12 + 10});
        // A height of 8 about a centre at y = 4 rests the box on the ground.
        o->addComponent<fc::BoxCollider>()->size = {6, 8, 6};
    }
}

// The rig is an object of its own, tied to the vehicle by handle only, so it is not carried along
// as a child would be. The component is returned because the timed loops call its onFrame
// themselves.
fc::CarCamera* cameraOn(fc::Engine& engine, fc::GameObject& vehicle) {
    auto* rig = engine.createObject("CarRig")->addComponent<fc::CarCamera>();
    rig->car = vehicle.handle();
    return rig;
}

// The library may call this function several times while it settles the iteration count. The
// engine is local, so each call starts from a fresh scene.
void BM_DrivenHelicopterLogic(benchmark::State& state) {
    fc::Engine engine;
    for (const char* a : {"MoveHorizontal", "MoveVertical"})
        engine.input().declareAxis(a);
    for (const char* b : {"HeliUp", "HeliDown", "CarGas", "CarReverse"})
        engine.input().declareButton(b);
    street(engine);
    auto* heli = engine.createObject("Helicopter");
    heli->transform().setPosition({0, 12, 0});
    heli->addComponent<fc::Rigidbody>()->mass = 1500;
    heli->addComponent<fc::BoxCollider>()->size = {1.7f, 3, 3.4f};
    auto* flight = heli->addComponent<fc::HelicopterFlight>();
    flight->mainRotor = engine.createObject("fan", &heli->transform())->handle();
    flight->tailRotor = engine.createObject("rareFan", &heli->transform())->handle();
    auto* helper = heli->addComponent<HelicopterHelper>();
    // Engine and rotor speed are set directly, so no start-up sequence has to be played first.
    flight->engineOn = true;
    flight->rotorSpeed = 1;
    engine.input().setAxis("MoveVertical", 1);
    engine.input().setAxis("MoveHorizontal", 0.3f);
    fc::CarCamera* rig = cameraOn(engine, *heli);
    // These whole frames include physics and stay outside the timing, which keeps a new scene's
    // first-frame work out of the result.
    engine.frame(0.02f);
    engine.frame(0.02f);
    // The hooks are called by hand because engine.frame would also step Bullet. The camera comes
    // last, after the hooks of the vehicle it follows.
    for (auto _ : state) {
        flight->onPhysicsStep();
        flight->onFrame();
        helper->onFrame();
        rig->onFrame();
    }
}
BENCHMARK(BM_DrivenHelicopterLogic)->Unit(benchmark::kMicrosecond);

void BM_RiddenBicycleLogic(benchmark::State& state) {
    fc::Engine engine;
    for (const char* a : {"MoveHorizontal", "MoveVertical"})
        engine.input().declareAxis(a);
    for (const char* b : {"CarGas", "CarReverse", "CarBrake"})
        engine.input().declareButton(b);
    street(engine);
    auto* bike = engine.createObject("Bicycle");
    bike->transform().setPosition({0, 0.1f, 0});
    bike->addComponent<fc::Rigidbody>()->mass = 90;
    bike->addComponent<fc::BoxCollider>()->size = {0.35f, 0.5f, 1.5f};
    fc::WheelCollider* wheels[2];
    for (int i = 0; i < 2; ++i) {
        auto* w = engine.createObject("Wheel", &bike->transform());
        // Index 0 is the front wheel and 1 the rear, which the handles given to the rider rely on.
        // The mount starts at a height of 0.1 + 0.64 = 0.74, within the 0.34 + 0.45 = 0.79 of
        // radius plus suspension.
        w->transform().setLocalPosition({0, 0.64f, i == 0 ? 0.55f : -0.55f});
        wheels[i] = w->addComponent<fc::WheelCollider>();
        wheels[i]->radius = 0.34f;
        wheels[i]->suspensionDistance = 0.45f;
    }
    auto* rider = engine.createObject("Rider")->addComponent<fc::BicycleRider>();
    rider->bicycle = bike->handle();
    rider->frontWheel = wheels[0]->handleAs<fc::WheelCollider>();
    // Must be set before the parts below, since pedals, suspension and skids copy this handle from
    // the rider.
    rider->rearWheel = wheels[1]->handleAs<fc::WheelCollider>();
    rider->leanPivot = engine.createObject("Frame", &bike->transform())->handle();
    auto riderRef = rider->handleAs<fc::BicycleRider>();
    auto* pedals = bike->addComponent<fc::BicyclePedals>();
    pedals->rider = riderRef;
    pedals->rearWheel = rider->rearWheel;
    pedals->crank = engine.createObject("Crank", &bike->transform())->handle();
    auto* suspension = bike->addComponent<fc::BicycleSuspension>();
    suspension->rearWheel = rider->rearWheel;
    suspension->swingArm = engine.createObject("SwingArm", &bike->transform())->handle();
    auto* sounds = bike->addComponent<fc::BicycleSounds>();
    sounds->rider = riderRef;
    auto* skids = bike->addComponent<fc::BicycleSkids>();
    skids->rider = riderRef;
    skids->rearWheel = rider->rearWheel;
    skids->marks = engine.createObject("Marks")
                       ->addComponent<fc::LineRenderer>()
                       ->handleAs<fc::LineRenderer>();
    engine.input().setAxis("MoveVertical", 1);
    engine.input().setAxis("MoveHorizontal", 0.3f);
    fc::CarCamera* rig = cameraOn(engine, *bike);
    // 30 frames of 0.02 s give 0.6 s with physics and the axes held, so the bicycle has met the
    // ground before timing starts.
    for (int i = 0; i < 30; ++i)
        engine.frame(0.02f);
    for (auto _ : state) {
        rider->onPhysicsStep();
        pedals->onFrame();
        suspension->onFrame();
        sounds->onFrame();
        skids->onFrame();
        rig->onFrame();
    }
}
// In this unit the 0.1 ms target reads as 100.
BENCHMARK(BM_RiddenBicycleLogic)->Unit(benchmark::kMicrosecond);

} // namespace
