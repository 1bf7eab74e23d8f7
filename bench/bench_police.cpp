// Police: five police cars chasing a hero who runs round the generated city, with ten
// officers on foot in the wanted system's lists and the eight spawn points riding with the
// view. The logic of one frame (cars' drivers and controllers, the wanted system's drain, the
// spawn points' lane snapping), without the physics step; and one police car's route over the
// city's lanes (target at most 0.1 ms).
#include "content/city/CityPlanner.h"
#include "content/city/CityRoads.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/CarController.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/RoadNetwork.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "police/PoliceCarAiController.h"
#include "police/PoliceCarSpawnPoint.h"
#include "police/PoliceWantedSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

const fc::CityLayout& city() {
    static const fc::CityLayout c = [] {
        const fc::CityParams p = fc::loadCityParams(FC_ASSET_DIR "/city/city.json");
        return fc::planCity(p, p.seed);
    }();
    return c;
}

fc::Vec3 laneMiddle(size_t i) {
    const fc::CityLane& l = city().lanes.lanes[i % city().lanes.lanes.size()];
    return (l.start + l.end) * 0.5f;
}

struct PoliceChase {
    fc::Engine engine;
    fc::GameObject* hero = nullptr;
    fc::GameObject* view = nullptr; // the traffic spawner's stand-in: follows the hero
    PoliceWantedSystem* police = nullptr;
    std::vector<std::pair<fc::CarController*, PoliceCarAiController*>> cars;
    std::vector<PoliceCarSpawnPoint*> points;
    int frame = 0;

    PoliceChase() {
        const fc::CityRect& b = city().bounds;
        fc::GameObject* ground = engine.createObject("Ground");
        ground->transform().setPosition({b.center().x, -0.5f, b.center().z});
        ground->addComponent<fc::BoxCollider>()->size = {b.width() + 200, 1, b.depth() + 200};
        engine.service<fc::RoadNetwork>().setGraph(fc::roadGraphOf(city().lanes));
        hero = engine.createObject("Hero");
        hero->tag = "Player";
        hero->transform().setPosition(laneMiddle(0));
        police = engine.createObject("policeSystem")->addComponent<PoliceWantedSystem>();
        police->isPoliceAttackStarted = true;
        police->crimeValue = 1e9f; // drains all along
        view = engine.createObject("trafficSpawner");
        for (int i = 0; i < 8; ++i) {
            fc::GameObject* p = engine.createObject("PoliceCarSpawnPoint", &view->transform());
            const float a = static_cast<float>(i) * 0.785f;
            p->transform().setLocalPosition(fc::Vec3(std::sin(a), 0, std::cos(a)) * 115.0f);
            points.push_back(p->addComponent<PoliceCarSpawnPoint>());
        }
        for (size_t k = 0; k < 5; ++k) {
            const size_t lane = (k * 67 + 20) % city().lanes.lanes.size();
            const fc::CityLane& l = city().lanes.lanes[lane];
            fc::GameObject* car = engine.createObject("PoliceCar");
            car->transform().setPositionAndRotation(laneMiddle(lane) + fc::Vec3(0, 0.9f, 0),
                                                    fc::lookRotation(l.end - l.start));
            car->addComponent<fc::BoxCollider>()->size = {1.8f, 0.6f, 4};
            car->addComponent<fc::Rigidbody>()->mass = 1200;
            for (const fc::Vec3& c :
                 {fc::Vec3(-0.9f, -0.2f, 1.4f), fc::Vec3(0.9f, -0.2f, 1.4f),
                  fc::Vec3(-0.9f, -0.2f, -1.4f), fc::Vec3(0.9f, -0.2f, -1.4f)}) {
                fc::GameObject* w = engine.createObject("Wheel", &car->transform());
                w->transform().setLocalPosition(c);
                w->addComponent<fc::WheelCollider>()->radius = 0.35f;
            }
            auto* controller = car->addComponent<fc::CarController>();
            auto* ai = car->addComponent<PoliceCarAiController>();
            ai->speedLimit = 45;
            ai->DistanceToStop = 0; // keeps chasing
            cars.push_back({controller, ai});
            police->currentPoliceCars.push_back(car->handle());
        }
        for (int i = 0; i < 10; ++i) {
            fc::GameObject* officer = engine.createObject("policeManAi(Clone)");
            officer->addComponent<fc::NpcAgent>();
            police->currentPoliceMan.push_back(officer->handle());
        }
        for (int i = 0; i < 60; ++i) // settle on the suspension
            engine.frame(engine.time().fixedDeltaTime);
    }
    // The hero runs round a 150 m circle, so the routes and the ring keep changing.
    void moveHero() {
        const float t = static_cast<float>(frame++) * engine.time().fixedDeltaTime * 0.05f;
        const fc::Vec3 at = laneMiddle(0) + fc::Vec3(std::cos(t), 0, std::sin(t)) * 150.0f;
        hero->transform().setPosition(at);
        view->transform().setPosition(at);
    }
};

// One 60 fps frame's police logic: a physics step's and a frame's hooks (routes renewed once
// a second of frames), the drain, the spawn points.
void BM_PoliceLogicFrame(benchmark::State& state) {
    PoliceChase chase;
    for (auto _ : state) {
        chase.moveHero();
        for (auto [controller, ai] : chase.cars) {
            controller->onPhysicsStep();
            ai->onPhysicsStep();
            ai->onFrame();
            controller->onFrame();
        }
        chase.police->onPhysicsStep();
        for (PoliceCarSpawnPoint* p : chase.points)
            p->onLateFrame();
    }
    state.counters["cars"] = static_cast<double>(chase.cars.size());
    state.counters["officers"] = static_cast<double>(chase.police->currentPoliceMan.size());
}
BENCHMARK(BM_PoliceLogicFrame)->Unit(benchmark::kMicrosecond);

// One police car's route to the hero, as its frame hook makes it when a new target is set.
void BM_PoliceCarRoute(benchmark::State& state) {
    PoliceChase chase;
    PoliceCarAiController* ai = chase.cars[0].second;
    for (auto _ : state) {
        chase.moveHero();
        ai->SetChaseTarget(chase.hero);
        ai->onFrame();
        benchmark::DoNotOptimize(ai->route().data());
    }
    state.counters["points"] = static_cast<double>(ai->route().size());
}
BENCHMARK(BM_PoliceCarRoute)->Unit(benchmark::kMicrosecond);

} // namespace
