// The city block: 300 static buildings, 200 dynamic props, 60 wheeled cars, 150 walkers
// and 1,000 ray casts a step, once through the engine's physics and once on bare Bullet
// built the same way. The wrapper should add at most 10 % (see BM_CityBlockRatio).
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

#include "BareBullet.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Both worlds advance by this same step, and the raw side's damping is derived from it.
constexpr float kStep = 0.02f;
constexpr int kBuildings = 300, kProps = 200, kCars = 60, kWalkers = 150, kRays = 1000;
constexpr float kCell = 12; // a 20 x 15 grid of blocks with streets between them

// Shared layout so both worlds hold the same objects at the same places. Cars drive along
// the north-south streets (x = 12k + 6); props and walkers keep to the east-west streets.
struct Layout {
    // Index to grid cell: i = 45 is column 5, row 2, so (60, 5, 24). The boxes are 10 m tall,
    // hence the centre at y = 5, and 8 m wide, which leaves 4 m streets in the 12 m cells.
    static fc::Vec3 building(int i) { return {(i % 20) * kCell, 5, (i / 20) * kCell}; }
    // The half cell added to z puts props in the middle of a street, and the 2.5 m shift in x
    // keeps them clear of the walkers, who start at whole multiples of 12. Half a metre in radius,
    // they start 0.1 m above the ground.
    static fc::Vec3 prop(int i) { return {(i % 20) * kCell - 2.5f, 0.6f, (i / 20) * kCell + 6}; }
    // Rows of cars are four cells apart: i = 25 is column 5, row 1, so x = 66 and z = 51.
    static fc::Vec3 car(int i) { return {(i % 20) * kCell + 6, 1.2f, (i / 20) * kCell * 4 + 3}; }
    static fc::Vec3 walker(int i) { return {(i % 15) * kCell, 0.05f, (i / 15) * kCell + 6}; }
    // Walkers go round in small circles.
    static fc::Vec3 stride(int step) {
        // A 0.03 m stride that turns by 0.1 radian a step traces a circle of about 0.3 m radius in
        // some 63 steps. The small negative y keeps pushing the walker down onto the ground.
        return {0.03f * std::cos(step * 0.1f), -0.004f, 0.03f * std::sin(step * 0.1f)};
    }
    // Multiplying by 37 and 53 scatters successive rays over a 240 x 180 m area: i = 10 starts at
    // (130, 30, 170). The pattern repeats after 720 rays, so the last 280 of a step repeat the
    // first 280.
    static fc::Vec3 rayOrigin(int i) { return {(i * 37 % 240) * 1.0f, 30, (i * 53 % 180) * 1.0f}; }
    static constexpr fc::Vec3 kWheel[4] = {
        {-0.9f, -0.35f, 1.4f}, {0.9f, -0.35f, 1.4f}, {-0.9f, -0.35f, -1.4f}, {0.9f, -0.35f, -1.4f}};
};

// ---- through the engine -------------------------------------------------------------

struct EngineCity {
    fc::Engine engine;
    // Bound from engine, so it has to be declared after it.
    fc::PhysicsWorld& world = engine.service<fc::PhysicsWorld>();
    std::vector<fc::CharacterController*> walkers;

    EngineCity() {
        fc::GameObject* g = engine.createObject("Ground");
        g->transform().setPosition({120, -0.5f, 90});
        g->addComponent<fc::BoxCollider>()->size = {400, 1, 400};
        for (int i = 0; i < kBuildings; ++i) {
            fc::GameObject* o = engine.createObject("Building");
            o->transform().setPosition(Layout::building(i));
            o->addComponent<fc::BoxCollider>()->size = {8, 10, 8};
        }
        for (int i = 0; i < kProps; ++i) {
            fc::GameObject* o = engine.createObject("Prop");
            o->transform().setPosition(Layout::prop(i));
            if (i % 2)
                o->addComponent<fc::SphereCollider>();
            else
                o->addComponent<fc::BoxCollider>();
            o->addComponent<fc::Rigidbody>()->mass = 20;
        }
        for (int i = 0; i < kCars; ++i) {
            fc::GameObject* car = engine.createObject("Car");
            car->transform().setPosition(Layout::car(i));
            car->addComponent<fc::BoxCollider>()->size = {1.8f, 0.6f, 4};
            car->addComponent<fc::Rigidbody>()->mass = 1200;
            for (const fc::Vec3& p : Layout::kWheel) {
                fc::GameObject* w = engine.createObject("Wheel", &car->transform());
                w->transform().setLocalPosition(p);
                auto* wc = w->addComponent<fc::WheelCollider>();
                wc->radius = 0.35f;
                wc->motorTorque = 100;
            }
        }
        for (int i = 0; i < kWalkers; ++i) {
            fc::GameObject* o = engine.createObject("Walker");
            o->transform().setPosition(Layout::walker(i));
            auto* cc = o->addComponent<fc::CharacterController>();
            cc->radius = 0.4f;
            cc->height = 1.8f;
            // Half the height, which puts the object's origin at the walker's feet; the raw city
            // adds the same 0.9 m to its capsule centres.
            cc->center = {0, 0.9f, 0};
            walkers.push_back(cc);
        }
        // These steps also advance the step counter, so the first measured step uses stride 25, in
        // both cities.
        for (int i = 0; i < 25; ++i)
            step(); // settle
    }

    // Walkers move first, then the rays are cast, then the world advances. RawCity::step keeps the
    // same order, which the comparison depends on.
    void step() {
        for (fc::CharacterController* cc : walkers)
            cc->Move(Layout::stride(steps));
        int hits = 0;
        // From y = 30 a 40 m ray reaches y = -10, so it starts above the 10 m roofs and ends below
        // the ground slab.
        for (int i = 0; i < kRays; ++i)
            hits += world.raycast(Layout::rayOrigin(i), -fc::kUp, 40.0f);
        benchmark::DoNotOptimize(hits);
        engine.frame(kStep);
        ++steps;
    }
    int steps = 0;
};

// ---- bare Bullet --------------------------------------------------------------------

// The engine's pair rules in Bullet's own terms: nothing between two non-dynamic objects.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kWalkerGroup = btBroadphaseProxy::KinematicFilter;
// Bullet makes a pair only if each side's mask accepts the other's group. Clearing these two bits
// stops static and walker objects pairing among themselves, while dynamic bodies still meet both.
// Rays and sweeps use the default group, so they still hit buildings and walkers.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                            btBroadphaseProxy::KinematicFilter;

// A sweep that ignores the walker's own capsule.
struct NotMeSweep : btCollisionWorld::ClosestConvexResultCallback {
    NotMeSweep(const btCollisionObject* me, const btVector3& a, const btVector3& b)
        : ClosestConvexResultCallback(a, b), self(me) {}
    // The walker's own capsule sits where the sweep starts, so without this test it could block
    // its own move.
    bool needsCollision(btBroadphaseProxy* p) const override {
        return p->m_clientObject != self && ClosestConvexResultCallback::needsCollision(p);
    }
    const btCollisionObject* self;
};

// The same city built directly on Bullet. The world keeps plain pointers while the vectors here
// own the objects, so whatever is added must stay alive until the destructor has taken it out.
struct RawCity : BareBullet {
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> walkers;
    // Bullet's capsule height leaves out the round ends: 1.0 + 2 x 0.4 = 1.8 m, the height of the
    // engine's walkers. All walkers and their sweeps share this one shape.
    std::unique_ptr<btCapsuleShape> capsule = std::make_unique<btCapsuleShape>(0.4f, 1.0f);
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster =
        std::make_unique<btDefaultVehicleRaycaster>(&world);
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    // Hands the shape over to the shapes list and returns the plain pointer, so that many bodies
    // can share it.
    btCollisionShape* keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
    // Static rigid bodies: the stock vehicle raycaster only stands on rigid bodies.
    void addStatic(btCollisionShape* s, const fc::Vec3& p) {
        // Zero mass is what makes a Bullet rigid body static.
        auto o = std::make_unique<btRigidBody>(0, nullptr, s);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(p)));
        world.addRigidBody(o.get(), kStaticGroup, kStaticMask);
        statics.push_back(std::move(o));
    }
    btRigidBody* addBody(btCollisionShape* s, float mass, const fc::Vec3& p) {
        btVector3 inertia;
        s->calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(mass, nullptr, s, inertia);
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(p)));
        // Bullet scales angular velocity by (1 - damping) to the power of the step time. With 1 -
        // 0.999^50, about 0.049, each 0.02 s step multiplies it by 0.999, which is 1 - 0.05 x
        // 0.02.
        b->setDamping(0, 1 - std::pow(1 - 0.05f * kStep, 1 / kStep)); // the default angular drag
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
        // The local pointer is empty after the move, so the address is read back from the vector.
        return bodies.back().get();
    }

    RawCity() {
        // btBoxShape takes half extents, so this is the engine city's 400 x 1 x 400 ground; the
        // boxes below are halved in the same way.
        addStatic(keep(new btBoxShape(btVector3(200, 0.5f, 200))), {120, -0.5f, 90});
        btCollisionShape* building = keep(new btBoxShape(btVector3(4, 5, 4)));
        for (int i = 0; i < kBuildings; ++i)
            addStatic(building, Layout::building(i));
        btCollisionShape* crate = keep(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
        btCollisionShape* ball = keep(new btSphereShape(0.5f));
        for (int i = 0; i < kProps; ++i)
            addBody(i % 2 ? ball : crate, 20, Layout::prop(i));
        btCollisionShape* shell = keep(new btBoxShape(btVector3(0.9f, 0.3f, 2)));
        btRaycastVehicle::btVehicleTuning tuning;
        // Bullet clamps each wheel's suspension force to this value. A 1,200 kg car puts roughly
        // 2,900 N on each wheel at rest, so the limit stays far out of reach.
        tuning.m_maxSuspensionForce = 1e7f;
        for (int i = 0; i < kCars; ++i) {
            btRigidBody* chassis = addBody(shell, 1200, Layout::car(i));
            // Keeps the chassis from falling asleep, which would take its work out of the measured
            // step.
            chassis->forceActivationState(DISABLE_DEACTIVATION);
            auto v = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
            // Axis indices for right, up and forward: x, y and z.
            v->setCoordinateSystem(0, 1, 2);
            for (const fc::Vec3& p : Layout::kWheel) {
                btWheelInfo& w = v->addWheel(bt(p), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                             0.35f, tuning, false);
                // Bullet multiplies the suspension force by the chassis mass, so spring and damper
                // are divided by it here: 35000 / 1200 is about 29.2, which acts as 35,000 N/m
                // again.
                w.m_suspensionStiffness = 35000.0f / 1200;
                w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = 4500.0f / 1200;
                // Bullet wants a force at the contact, not a torque: 100 / 0.35 is about 286 N,
                // equal to the engine cars' motorTorque of 100 on a 0.35 m wheel.
                w.m_engineForce = 100 / 0.35f;
                w.m_frictionSlip = 1.5f; // the wheel component's defaults
                // In centimetres, so it equals the 0.3 m rest length passed to addWheel.
                w.m_maxSuspensionTravelCm = 30;
            }
            // As an action, the vehicle is updated inside stepSimulation, so step() need not call
            // it.
            world.addAction(v.get());
            vehicles.push_back(std::move(v));
        }
        for (int i = 0; i < kWalkers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(capsule.get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                             bt(Layout::walker(i) + fc::Vec3(0, 0.9f, 0))));
            o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            o->forceActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(o.get(), kWalkerGroup, kStaticMask);
            walkers.push_back(std::move(o));
        }
        for (int i = 0; i < 25; ++i)
            step();
    }
    // Runs before the members are destroyed, while the base's world still exists. Without it the
    // world would be left pointing at freed vehicles and bodies.
    ~RawCity() {
        for (auto& v : vehicles)
            world.removeAction(v.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& o : statics)
            world.removeRigidBody(o.get());
        for (auto& o : walkers)
            world.removeCollisionObject(o.get());
    }

    // A walker's move done by hand: lift, forward, settle, like a kinematic controller.
    void moveWalker(btCollisionObject& o, const btVector3& d) {
        btTransform t = o.getWorldTransform();
        // The lift lets a walker pass over edges up to 0.3 m high, and the last leg takes it back:
        // with d.y = -0.004 it goes down 0.304, so an unobstructed move ends 0.004 lower.
        const btVector3 legs[3] = {btVector3(0, 0.3f, 0), btVector3(d.x(), 0, d.z()),
                                   btVector3(0, d.y() - 0.3f, 0)};
        for (const btVector3& leg : legs) {
            btTransform to = t;
            to.setOrigin(t.getOrigin() + leg);
            NotMeSweep cb(&o, t.getOrigin(), to.getOrigin());
            world.convexSweepTest(capsule.get(), t, to, cb);
            // The fraction stays 1 when nothing is hit, so the whole leg is taken; a hit at 0.4
            // stops the walker 40 % of the way. The next leg starts from wherever this one ended.
            t.setOrigin(t.getOrigin().lerp(to.getOrigin(), cb.m_closestHitFraction));
        }
        o.setWorldTransform(t);
        // The transform was set by hand, so the broadphase box must be refreshed for later sweeps
        // and rays in this same step to find the walker at its new place.
        world.updateSingleAabb(&o);
    }

    void step() {
        for (auto& w : walkers)
            moveWalker(*w, bt(Layout::stride(steps)));
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from = bt(Layout::rayOrigin(i)), to = from - btVector3(0, 40, 0);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
        // Zero substeps makes Bullet advance once by exactly kStep, instead of splitting the time
        // into its default 1/60 s steps and interpolating.
        world.stepSimulation(kStep, 0);
        ++steps;
    }
    int steps = 0;
};

void BM_CityBlockEngine(benchmark::State& state) {
    EngineCity city;
    for (auto _ : state)
        city.step();
}
BENCHMARK(BM_CityBlockEngine)->Unit(benchmark::kMillisecond);

void BM_CityBlockRawBullet(benchmark::State& state) {
    RawCity city;
    for (auto _ : state)
        city.step();
}
BENCHMARK(BM_CityBlockRawBullet)->Unit(benchmark::kMillisecond);

// Both worlds stepped in alternation, so machine noise hits them alike; reports the ratio.
void BM_CityBlockRatio(benchmark::State& state) {
    EngineCity ours;
    RawCity raw;
    double oursSeconds = 0, rawSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // The middle reading both ends the engine's interval and starts Bullet's, so three clock
        // reads time two steps.
        const auto a = Clock::now();
        ours.step();
        const auto b = Clock::now();
        raw.step();
        const auto c = Clock::now();
        oursSeconds += std::chrono::duration<double>(b - a).count();
        rawSeconds += std::chrono::duration<double>(c - b).count();
    }
    // A ratio of total times, not a mean of per-step ratios: 1.1 means the engine took 10 %
    // longer.
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
}
BENCHMARK(BM_CityBlockRatio)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
