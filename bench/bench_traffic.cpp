// City traffic on the generated city of the gameplay scene (run under `taskset -c 0`), with
// the spawner raised to 60 cars and 150 people:
//   BM_TrafficLogicFrame    the traffic's own work for one 60 fps frame (the spawner's
//                           sweep and fill, every car's AI, driver and anti-roll bars for one
//                           physics step, every walker), without the physics step
//                           (target at most 0.8 ms); counter allocsPerFrame (target 0)
//   BM_RecycleAndSpawnCar   one car back into its pool and one out of it onto a lane
//   BM_RecycleAndSpawnPerson the same for a person (targets at most 20 us per spawn or
//                           recycle, so 40 us per iteration); counters recycleUs and spawnUs
//                           split the iteration
//   BM_CityFrame            the whole frame (logic and physics) of the open world with the
//                           hero, 60 traffic cars, 150 people, 5 police cars and 10 officers
//                           (target at most 4 ms); counter physicsPerRaw = the engine's
//                           physics step / bare Bullet stepping the same bodies with the same
//                           wheel rays and the traffic's forward rays (target at most 1.5)
//                           (counters syncUs and bulletUs split the physics step)
#include "app/HeadlessRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficCarDriver.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"
#include "police/PoliceCarAiController.h"
#include "police/PoliceCarSpawnPoint.h"
#include "police/PoliceWantedSystem.h"

#include "OpenWorldOptions.h"
#include "RawMirror.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<uint64_t> gAllocations{0};
} // namespace

// Counting replacements of the global allocation functions; GCC cannot see that the
// replaced new pairs with this delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct TrafficWorld {
    std::unique_ptr<HeadlessRun> run;
    fc::TrafficSpawner* spawner = nullptr;

    TrafficWorld() {
        const RunnerOptions o = openWorldOptions("fc_bench_traffic");
        run = std::make_unique<HeadlessRun>(o, std::vector<InputLine>{}, nullptr);
        std::string error;
        if (!run->start(error)) return;
        fc::Engine& e = run->engine();
        for (int i = 0; i < 60 * 3; ++i)
            run->stepFrame(); // the spawner starts after 2 s
        spawner = e.findFirst<fc::TrafficSpawner>();
        if (!spawner) return;
        spawner->maxCars = 60;
        spawner->maxPedestrians = 150;
        for (int i = 0; i < 60 * 8; ++i)
            run->stepFrame();
    }

    void logicFrame() {
        spawner->onFrame();
        for (const auto& h : spawner->cars) {
            fc::GameObject* o = h.get();
            if (!o) continue;
            if (auto* ai = o->getComponent<fc::TrafficCarAI>()) ai->onPhysicsStep();
            if (auto* d = o->getComponent<fc::TrafficCarDriver>()) {
                d->onPhysicsStep();
                for (const auto& bar : d->antiRollBars)
                    if (bar) bar->onPhysicsStep();
                d->onFrame();
            }
        }
        for (const auto& h : spawner->pedestrians)
            if (fc::GameObject* o = h.get())
                if (auto* w = o->getComponent<fc::TrafficWalker>()) w->onFrame();
    }
};

TrafficWorld& world() {
    static TrafficWorld w;
    return w;
}

void BM_TrafficLogicFrame(benchmark::State& state) {
    TrafficWorld& w = world();
    if (!w.spawner) {
        state.SkipWithError("no open world with a traffic spawner");
        return;
    }
    for (int i = 0; i < 30; ++i)
        w.logicFrame(); // warm
    const uint64_t before = gAllocations.load();
    for (auto _ : state)
        w.logicFrame();
    state.counters["allocsPerFrame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["cars"] = static_cast<double>(w.spawner->cars.size());
    state.counters["people"] = static_cast<double>(w.spawner->pedestrians.size());
}
BENCHMARK(BM_TrafficLogicFrame)->Unit(benchmark::kMicrosecond);

template <bool Car>
void recycleAndSpawn(benchmark::State& state) {
    TrafficWorld& w = world();
    if (!w.spawner) {
        state.SkipWithError("no open world with a traffic spawner");
        return;
    }
    auto& list = Car ? w.spawner->cars : w.spawner->pedestrians;
    int failed = 0;
    using Clock = std::chrono::steady_clock;
    double recycling = 0, spawning = 0;
    for (auto _ : state) {
        if (list.empty()) break;
        const auto a = Clock::now();
        w.spawner->recycle(*list.back());
        const auto b = Clock::now();
        if (!(Car ? w.spawner->spawnCar() : w.spawner->spawnPedestrian())) ++failed;
        const auto c = Clock::now();
        recycling += std::chrono::duration<double>(b - a).count();
        spawning += std::chrono::duration<double>(c - b).count();
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["noPlace"] = failed;
    state.counters["recycleUs"] = recycling / n * 1e6;
    state.counters["spawnUs"] = spawning / n * 1e6;
}
void BM_RecycleAndSpawnCar(benchmark::State& state) {
    recycleAndSpawn<true>(state);
}
void BM_RecycleAndSpawnPerson(benchmark::State& state) {
    recycleAndSpawn<false>(state);
}
BENCHMARK(BM_RecycleAndSpawnCar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecycleAndSpawnPerson)->Unit(benchmark::kMicrosecond);

// The raw side's vehicles and rays: each engine car on wheels becomes a raw raycast vehicle
// on its mirrored body, with the same wheel places, travel, radius, springs and grip; each
// traffic car casts its forward ray as often as its AI does.
struct RawTraffic {
    std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> casters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<std::pair<btRigidBody*, fc::TrafficCarAI*>> rays;
    btRaycastVehicle::btVehicleTuning tuning;
    RawMirror& raw;
    uint64_t steps = 0;

    RawTraffic(fc::Engine& e, RawMirror& mirror) : raw(mirror) {
        size_t index = 0; // RawMirror's objects follow this walk, one per live collider
        std::vector<const fc::Rigidbody*> done;
        for (const auto& o : e.objects())
            for (fc::Collider* c : o->getComponents<fc::Collider>()) {
                if (!c->isActiveAndEnabled()) continue;
                btCollisionObject* obj = raw.objects[index++].get();
                fc::Rigidbody* rb = c->attachedRigidbody();
                auto* body = btRigidBody::upcast(obj);
                if (!rb || !body || std::find(done.begin(), done.end(), rb) != done.end()) continue;
                const auto wheels = rb->gameObject().getComponentsInChildren<fc::WheelCollider>();
                if (wheels.empty()) continue;
                done.push_back(rb);
                addVehicle(*rb, *body, wheels);
                if (auto* ai = rb->gameObject().getComponent<fc::TrafficCarAI>())
                    rays.push_back({body, ai});
            }
    }
    void addVehicle(const fc::Rigidbody& rb, btRigidBody& body,
                    const std::vector<fc::WheelCollider*>& wheels) {
        casters.push_back(std::make_unique<btDefaultVehicleRaycaster>(&raw.world));
        auto v = std::make_unique<btRaycastVehicle>(tuning, &body, casters.back().get());
        v->setCoordinateSystem(0, 1, 2);
        const fc::Transform& bt = rb.transform();
        for (const fc::WheelCollider* w : wheels) {
            const fc::Vec3 local = glm::inverse(bt.rotation()) *
                                   (w->transform().transformPoint(w->center) - bt.position());
            btWheelInfo& info = v->addWheel(::bt(local), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            w->suspensionDistance, w->radius, tuning, false);
            const float mass = std::max(1e-4f, rb.mass);
            info.m_suspensionStiffness = w->suspensionSpring.spring / mass;
            info.m_wheelsDampingCompression = w->suspensionSpring.damper / mass;
            info.m_wheelsDampingRelaxation = w->suspensionSpring.damper / mass;
            info.m_frictionSlip = w->frictionSlip;
            info.m_rollInfluence = w->rollInfluence;
            info.m_maxSuspensionForce = 1e7f;
        }
        body.setActivationState(DISABLE_DEACTIVATION);
        raw.world.addAction(v.get());
        vehicles.push_back(std::move(v));
    }
    ~RawTraffic() {
        for (auto& v : vehicles)
            raw.world.removeAction(v.get());
    }
    void step(float dt) {
        // The forward rays, spread over the steps as the AIs' intervals spread them.
        const uint64_t every =
            rays.empty() ? 1
                         : std::max<uint64_t>(1, static_cast<uint64_t>(
                                                     rays[0].second->obstacleCheckInterval / dt));
        for (size_t i = 0; i < rays.size(); ++i) {
            if ((steps + i) % every != 0) continue;
            const btTransform& t = rays[i].first->getWorldTransform();
            const btVector3 fwd = t.getBasis().getColumn(2);
            const btVector3 from = t.getOrigin() + fwd * 2.5f + btVector3(0, 0.7f, 0);
            btCollisionWorld::ClosestRayResultCallback cb(from, from + fwd * 20);
            raw.world.rayTest(from, from + fwd * 20, cb);
        }
        ++steps;
        raw.step(dt);
    }
};

// The open world at its fullest: the traffic world's 60 cars and 150 people, and five police
// cars copied at the spawn points round the view and ten officers on foot round the hero.
// (One game at a time: the game's screens are single instances.)
struct BusyCity {
    TrafficWorld& w = world();
    BusyCity() {
        if (!w.spawner) return;
        HeadlessRun* run = w.run.get();
        fc::TrafficSpawner* spawner = w.spawner;
        fc::Engine& e = run->engine();
        auto* police = e.findFirst<PoliceWantedSystem>();
        const auto points = spawner->gameObject().getComponentsInChildren<PoliceCarSpawnPoint>();
        if (!police || !police->policeCarPrefab || points.empty()) return;
        fc::GameObject* hero = e.findWithTag("Player");
        for (size_t i = 0; i < 5; ++i) {
            const fc::Vec3 at = points[i % points.size()]->transform().position();
            if (fc::GameObject* car =
                    e.instantiate(police->policeCarPrefab, at, fc::Quat(1, 0, 0, 0)))
                police->currentPoliceCars.push_back(car->handle());
        }
        run->stepFrame();
        const auto* ai = police->currentPoliceCars.empty() || !police->currentPoliceCars[0]
                             ? nullptr
                             : police->currentPoliceCars[0]->getComponent<PoliceCarAiController>();
        if (!ai || !ai->policeManAi || !hero) return;
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) * 0.628f;
            const fc::Vec3 at =
                hero->transform().position() + fc::Vec3(std::sin(a), 0, std::cos(a)) * 35.0f;
            if (fc::GameObject* o = e.instantiate(ai->policeManAi, at, fc::Quat(1, 0, 0, 0)))
                police->currentPoliceMan.push_back(o->handle());
        }
        officers = police->currentPoliceMan.size();
        policeCars = police->currentPoliceCars.size();
        for (int i = 0; i < 60; ++i)
            run->stepFrame();
    }
    size_t officers = 0, policeCars = 0;
};

BusyCity& busyCity() {
    static BusyCity c;
    return c;
}

void BM_CityFrame(benchmark::State& state) {
    BusyCity& city = busyCity();
    TrafficWorld& w = city.w;
    if (!w.spawner || city.policeCars != 5 || city.officers != 10) {
        state.SkipWithError("no open world with traffic and police");
        return;
    }
    fc::Engine& e = w.run->engine();
    fc::PhysicsWorld& physics = e.service<fc::PhysicsWorld>();
    RawMirror raw(e);
    RawTraffic rawTraffic(e, raw);
    const auto before = physics.timing();
    double rawSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const uint64_t steps = physics.stepCount();
        w.run->stepFrame();
        state.PauseTiming();
        const auto a = Clock::now();
        for (uint64_t i = steps; i < physics.stepCount(); ++i)
            rawTraffic.step(e.time().fixedDeltaTime);
        rawSeconds += std::chrono::duration<double>(Clock::now() - a).count();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    const double total = physics.timing().total - before.total;
    state.counters["physicsUs"] = total / frames * 1e6;
    // Its parts: reading the scene before the step, and Bullet's own step (wheels included).
    state.counters["syncUs"] = (physics.timing().sync - before.sync) / frames * 1e6;
    state.counters["bulletUs"] = (physics.timing().bullet - before.bullet) / frames * 1e6;
    state.counters["rawUs"] = rawSeconds / frames * 1e6;
    state.counters["physicsPerRaw"] = rawSeconds > 0 ? total / rawSeconds : 0;
    state.counters["cars"] = static_cast<double>(w.spawner->liveCars());
    state.counters["people"] = static_cast<double>(w.spawner->livePedestrians());
    state.counters["rawVehicles"] = static_cast<double>(rawTraffic.vehicles.size());
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
