// Car kit: a police car's route over the generated city's lane graph (target at most 0.1 ms),
// and five AI cars chasing a moving target across the city on a flat ground: one whole
// physics step (drivers, cars and Bullet), and the drivers' and cars' own logic of one step.
#include "content/city/CityPlanner.h"
#include "content/city/CityRoads.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/CarAiController.h"
#include "platform/kits/CarController.h"
#include "platform/kits/RoadNetwork.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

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

void BM_PoliceRouteOverCity(benchmark::State& state) {
    const fc::RoadRouter router(fc::roadGraphOf(city().lanes));
    const size_t lanes = city().lanes.lanes.size();
    std::vector<fc::Vec3> points;
    size_t i = 0, found = 0, total = 0;
    for (auto _ : state) {
        const fc::CityLane& from = city().lanes.lanes[i % lanes];
        const fc::Vec3 to = laneMiddle(i * 131 + lanes / 2); // spread over the city
        found += router.route(laneMiddle(i), from.end - from.start, to, points);
        total += points.size();
        benchmark::DoNotOptimize(points.data());
        ++i;
    }
    state.counters["lanes"] = static_cast<double>(lanes);
    state.counters["pointsPerRoute"] = static_cast<double>(total) / static_cast<double>(i);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_PoliceRouteOverCity)->Unit(benchmark::kMicrosecond);

fc::GameObject* makeCar(fc::Engine& engine, const fc::Vec3& at, const fc::Vec3& heading) {
    fc::GameObject* car = engine.createObject("PoliceCar");
    car->transform().setPositionAndRotation(at + fc::Vec3(0, 0.9f, 0), fc::lookRotation(heading));
    car->addComponent<fc::BoxCollider>()->size = {1.8f, 0.6f, 4};
    car->addComponent<fc::Rigidbody>()->mass = 1200;
    for (const fc::Vec3& c : {fc::Vec3(-0.9f, -0.2f, 1.4f), fc::Vec3(0.9f, -0.2f, 1.4f),
                              fc::Vec3(-0.9f, -0.2f, -1.4f), fc::Vec3(0.9f, -0.2f, -1.4f)}) {
        fc::GameObject* w = engine.createObject("Wheel", &car->transform());
        w->transform().setLocalPosition(c);
        w->addComponent<fc::WheelCollider>()->radius = 0.35f;
    }
    return car;
}

// Five chasing police cars settled on a ground under the whole city.
struct Chase {
    fc::Engine engine;
    fc::GameObject* hero = nullptr;
    std::vector<std::pair<fc::CarController*, fc::CarAiController*>> cars;
    int frame = 0;

    Chase() {
        const fc::CityRect& b = city().bounds;
        fc::GameObject* ground = engine.createObject("Ground");
        ground->transform().setPosition({b.center().x, -0.5f, b.center().z});
        ground->addComponent<fc::BoxCollider>()->size = {b.width() + 200, 1, b.depth() + 200};
        engine.service<fc::RoadNetwork>().setGraph(fc::roadGraphOf(city().lanes));
        hero = engine.createObject("Hero");
        hero->transform().setPosition(laneMiddle(0));
        for (size_t k = 0; k < 5; ++k) {
            const size_t lane = (k * 67 + 20) % city().lanes.lanes.size();
            const fc::CityLane& l = city().lanes.lanes[lane];
            fc::GameObject* car = makeCar(engine, laneMiddle(lane), l.end - l.start);
            auto* controller = car->addComponent<fc::CarController>();
            auto* ai = car->addComponent<fc::CarAiController>();
            ai->SetChaseTarget(hero);
            ai->SetAiMode(fc::CarAiMode::ChaseTarget);
            ai->speedLimit = 70;
            cars.push_back({controller, ai});
        }
        for (int i = 0; i < 60; ++i) // settle on the suspension
            engine.frame(engine.time().fixedDeltaTime);
    }
    // The hero runs round a 150 m circle, so the routes keep changing.
    void moveHero() {
        const float t = static_cast<float>(frame++) * engine.time().fixedDeltaTime * 0.05f;
        hero->transform().setPosition(laneMiddle(0) +
                                      fc::Vec3(std::cos(t), 0, std::sin(t)) * 150.0f);
    }
};

void BM_FiveAiCarsStep(benchmark::State& state) {
    Chase chase;
    for (auto _ : state) {
        chase.moveHero();
        chase.engine.frame(chase.engine.time().fixedDeltaTime);
    }
}
BENCHMARK(BM_FiveAiCarsStep)->Unit(benchmark::kMicrosecond);

// The hooks alone, as one step calls them (routes renewed once a second of frames).
void BM_FiveAiCarsLogic(benchmark::State& state) {
    Chase chase;
    for (auto _ : state) {
        chase.moveHero();
        for (auto [controller, ai] : chase.cars) {
            controller->onPhysicsStep();
            ai->onPhysicsStep();
            ai->onFrame();
            controller->onFrame();
        }
    }
}
BENCHMARK(BM_FiveAiCarsLogic)->Unit(benchmark::kMicrosecond);

} // namespace
