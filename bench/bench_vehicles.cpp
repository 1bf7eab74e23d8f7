// Vehicles: the anti-stuck of a four-wheel VehicleController (37 directions x 3 rays x 4
// wheels a frame, target 0.3 ms) against the same rays cast straight through Bullet in the
// same world, the car's own box skipped as the engine skips it (at most 1.2 x), the driven
// wheel vehicle's own logic of one frame and step without the physics step (0.1 ms), and
// one get-in or get-out of a car (0.5 ms).
#include "BareBullet.h"
#include "SeatedHero.h"

#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicles/CarHelper.h"
#include "vehicles/VehicalSwitcher.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehiclesAntiStuckSystem.h"

#include <benchmark/benchmark.h>

namespace {

using fc::Vec3;

// Offsets from the car's centre: the pair at positive z comes first, then the pair at negative z.
// The bare Bullet rays add the car's height to these same points, so both sides of the comparison
// move together when one is changed.
const Vec3 kWheels[4] = {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
// Both fields are in metres of world space, and size holds full edge lengths, not halves.
struct Box {
    Vec3 centre, size;
};
// The ground, a kerb the front wheels press into, and a street's worth of boxes around.
std::vector<Box> street() {
    // The first box is the ground, with its top face at 0 (centre -0.5 plus half of 1). The second
    // rises to 0.2 and spans z from 1.9 to 2.5.
    std::vector<Box> boxes{{{0, -0.5f, 0}, {200, 1, 200}}, {{0, 0.05f, 2.2f}, {6, 0.3f, 0.6f}}};
    // Ten columns by six rows, 6 apart, each box resting on the ground. For example i = 23 is
    // column 3 and row 2, so x = 3 * 6 - 27 = -9 and z = 2 * 6 + 8 = 20.
    for (int i = 0; i < 60; ++i)
        boxes.push_back(
            {{static_cast<float>(i % 10) * 6 - 27, 1, static_cast<float>(i / 10) * 6 + 8},
             {2, 2, 2}});
    return boxes;
}

// Also fills the engine's world with the street, so call it once per engine; a second call would
// lay every box on top of its twin.
fc::GameObject* makeCar(fc::Engine& engine) {
    for (const Box& b : street()) {
        auto* o = engine.createObject("Box");
        o->transform().setPosition(b.centre);
        o->addComponent<fc::BoxCollider>()->size = b.size;
    }
    auto* car = engine.createObject("Car");
    car->transform().setPosition({0, 0.5f, 0});
    car->addComponent<fc::Rigidbody>()->mass = 1200;
    // Full size again; the bare Bullet world repeats this box as half extents 0.9, 0.3 and 2, and
    // the two must stay equal.
    car->addComponent<fc::BoxCollider>()->size = {1.8f, 0.6f, 4};
    return car;
}

// Only the four onFrame calls are timed. The engine runs no frame inside the loop, so no physics
// step is counted.
void BM_AntiStuckFourWheels(benchmark::State& state) {
    fc::Engine engine;
    fc::GameObject* car = makeCar(engine);
    auto* controller = car->addComponent<VehicleController>();
    std::vector<VehiclesAntiStuckSystem*> systems;
    for (const Vec3& p : kWheels) {
        auto* w = engine.createObject("Wheel", &car->transform());
        w->transform().setLocalPosition(p);
        w->addComponent<fc::WheelCollider>()->radius = 0.4f;
        systems.push_back(w->addComponent<VehiclesAntiStuckSystem>());
        wheel entry;
        entry.wheelC = w->getComponent<fc::WheelCollider>()->handleAs<fc::WheelCollider>();
        controller->wheels.push_back(entry);
    }
    engine.frame(0.02f);
    for (auto _ : state)
        for (VehiclesAntiStuckSystem* s : systems)
            s->onFrame();
    // A constant, 444, taken from the layout rather than counted while running; it must follow any
    // change to the number of wheels or rays.
    state.counters["rays"] = 37 * 3 * 4;
}
BENCHMARK(BM_AntiStuckFourWheels)->Unit(benchmark::kMicrosecond);

// Casts the rays in a world built from the same street and wheel offsets, without the engine's
// components, so the difference in time is what the engine adds.
void BM_SameRaysBareBullet(benchmark::State& state) {
    BareBullet bare;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Box& b : street()) {
        // Bullet's box takes half extents, hence the 0.5. The collision object keeps only a plain
        // pointer to its shape, so the shapes list has to hold it.
        bare.shapes.push_back(std::make_unique<btBoxShape>(bt(b.size * 0.5f)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(bare.shapes.back().get());
        o->getWorldTransform().setOrigin(bt(b.centre));
        bare.world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    // The car's own box, as in the engine's world: every ray starts inside it and skips it.
    btBoxShape carShape(btVector3(0.9f, 0.3f, 2));
    btCollisionObject carBody;
    carBody.setCollisionShape(&carShape);
    carBody.getWorldTransform().setOrigin(btVector3(0, 0.5f, 0));
    bare.world.addCollisionObject(&carBody);
    struct SkipCar : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const btCollisionObject* car = nullptr;
        // Rejects the car at the broadphase, before its shape is tested, and leaves Bullet's own
        // group and mask filter in force for everything else.
        bool needsCollision(btBroadphaseProxy* p) const override {
            return p->m_clientObject != car && ClosestRayResultCallback::needsCollision(p);
        }
    };
    // A ray test does not refresh bounding boxes, and nothing steps this world. Once is enough
    // because no object moves afterwards.
    bare.world.updateAabbs();
    for (auto _ : state) {
        float push = 0;
        for (const Vec3& p : kWheels) {
            const Vec3 centre = p + Vec3(0, 0.5f, 0);
            // Both ends are included, giving 37 directions over a half circle about the x axis: i
            // = 0 points up, i = 18 lies level along z, and i = 36 points down.
            for (int i = 0; i <= 36; ++i) {
                const Vec3 dir = fc::angleAxis(5.0f * static_cast<float>(i), fc::kRight) * fc::kUp;
                for (float side : {0.0f, 0.15f, -0.15f}) {
                    const btVector3 from = bt(centre + Vec3(side, 0, 0)),
                                    to = from + bt(dir * 0.4f);
                    SkipCar cb(from, to);
                    cb.car = &carBody;
                    bare.world.rayTest(from, to, cb);
                    // Keeps the deepest reach into an obstacle over all wheels. A hit at fraction
                    // 0.75 of the 0.4 ray leaves 0.4 * 0.25 = 0.1.
                    if (cb.hasHit()) push = std::max(push, 0.4f * (1 - cb.m_closestHitFraction));
                }
            }
        }
        // Without a use of the result the compiler could drop the work being timed.
        benchmark::DoNotOptimize(push);
    }
}
BENCHMARK(BM_SameRaysBareBullet)->Unit(benchmark::kMicrosecond);

void BM_DrivenVehicleLogic(benchmark::State& state) {
    fc::Engine engine;
    // Declared by hand before the first frame, since this bare engine is given no input file.
    for (const char* a : {"MoveHorizontal", "MoveVertical"})
        engine.input().declareAxis(a);
    for (const char* b : {"JumpButton", "NextWeaponButton", "CarBrake"})
        engine.input().declareButton(b);
    fc::GameObject* car = makeCar(engine);
    auto* v = car->addComponent<Vehicle>();
    v->IsOn = true;
    // Each pass adds one collider and one model, so the same index in both lists means the same
    // wheel. The models are not children of the car.
    for (const Vec3& p : kWheels) {
        auto* w = engine.createObject("Wheel", &car->transform());
        w->transform().setLocalPosition(p);
        v->WheelColliders.push_back(
            w->addComponent<fc::WheelCollider>()->handleAs<fc::WheelCollider>());
        v->Wheels.push_back(engine.createObject("WheelModel")->handle());
    }
    auto* rig = engine.createObject("CarCamera")->addComponent<fc::CarCamera>();
    rig->car = car->handle();
    engine.frame(0.02f);
    engine.frame(0.02f);
    // Calls the parts directly instead of running an engine frame, which would bring the physics
    // step into the time.
    for (auto _ : state) {
        v->onFrame();
        v->AntiRollStep();
        v->Drive(0.02f);
        rig->onFrame();
    }
}
BENCHMARK(BM_DrivenVehicleLogic)->Unit(benchmark::kMicrosecond);

// Times a full pair, so every iteration begins with the hero out of the car again.
void BM_GetInThenOut(benchmark::State& state) {
    fc::Engine engine;
    makeSeatedHeroParts(engine);
    fc::GameObject* car = makeCar(engine);
    auto* kit = car->addComponent<fc::CarController>();
    auto* helper = car->addComponent<CarHelper>();
    helper->carController = kit->handleAs<fc::CarController>();
    // The letters of the name choose the field to fill: index 3 is 'P' only in sitPos, and index 5
    // is 'O' in getInObj but 'C' in getInCol. A renamed or added part needs this choice checked
    // again.
    for (const char* part : {"sitPos", "getInObj", "getInCol"}) {
        auto* o = engine.createObject(part, &car->transform());
        (part[3] == 'P'   ? helper->sitPos
         : part[5] == 'O' ? helper->getInObj
                          : helper->getInCol) = o->handle();
    }
    engine.frame(0.02f);
    for (auto _ : state) {
        helper->GetInCar();
        helper->GetOutCar();
        // No engine frame runs in the loop to use up delayed calls, so any left pending would pile
        // up from one iteration to the next.
        helper->cancelInvokes();
    }
    // Shown as switches per second: 2 times the iterations, divided by the time. A pair taking 10
    // us gives 200,000, while the reported time itself covers both switches.
    state.counters["switches"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GetInThenOut)->Unit(benchmark::kMicrosecond);

} // namespace
