// Vehicles in the busy city (run under `taskset -c 0`): the open world with the spawner raised
// to 60 cars and 150 people, the hero driving the parked car nearest the start down the road.
//   BM_VehiclesShareOfCityFrame  one 60 fps frame of every live vehicle component (the
//                                vehicle helpers, seats, switcher, turrets and guns, hover
//                                riders, anti-stuck, the car, bicycle, helicopter, tank and
//                                hovercraft kits, wheels, engine sounds): their frame and late
//                                hooks and 60/50 of a physics step, without the physics step
//                                itself (target at most 0.5 ms of the 4 ms frame). Counter
//                                frameMs: the whole headless frame, measured while driving.
#include "app/HeadlessRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/TrafficSpawner.h"
#include "vehicles/CarHelper.h"

#include "OpenWorldOptions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The vehicles' classes: the vehicles folder's and the vehicle kits'.
const std::unordered_set<std::string_view> kVehicleClasses = {"AirPlaneHelper",
                                                              "AntiStuck",
                                                              "ArmedVehicleHelper",
                                                              "BicycleHelper",
                                                              "BikeHelper",
                                                              "CameraOrbit",
                                                              "CarHelper",
                                                              "DriverSelector",
                                                              "FreeHoverSeat",
                                                              "GunsController",
                                                              "HelicopterHelper",
                                                              "HeroHelper",
                                                              "HoverBikePlayer",
                                                              "HoverBoardPlayer",
                                                              "HoverCar",
                                                              "HoverCarHelper",
                                                              "HoverCarPlayer",
                                                              "HoverCraftHelper",
                                                              "HoverMount",
                                                              "HoverRiderButtons",
                                                              "Projectile",
                                                              "Rocket",
                                                              "RocketFire",
                                                              "TankHelper",
                                                              "TanksAntiStuckSystem",
                                                              "TanksController",
                                                              "TurretController",
                                                              "VehicalSwitcher",
                                                              "Vehicle",
                                                              "VehicleController",
                                                              "VehiclesAntiStuckSystem",
                                                              "BicyclePedals",
                                                              "BicycleRider",
                                                              "BicycleSkids",
                                                              "BicycleSounds",
                                                              "BicycleSuspension",
                                                              "CarCamera",
                                                              "CarController",
                                                              "CarUserControl",
                                                              "HelicopterFlight",
                                                              "HoverCraft",
                                                              "TankDrive",
                                                              "EngineSound",
                                                              "WheelCollider"};

// The constructor plays the city up to the hero driving, and vehiclesFrame() then replays only the
// vehicle hooks on what collect() gathered. The run owns the engine and so every component that
// live points at, which means the list must be gathered again after each real frame before its
// pointers are used.
struct DrivingCity {
    std::unique_ptr<HeadlessRun> run;
    std::vector<fc::Component*> live;
    double frameMs = 0;
    // Stays false on each early return of the constructor, so this one flag tells the benchmark
    // about a failed start, a missing car and a hero who never took the seat.
    bool seated = false;

    DrivingCity() {
        run = std::make_unique<HeadlessRun>(openWorldOptions("fc_bench_vehicles_city"),
                                            std::vector<InputLine>{}, nullptr);
        std::string error;
        if (!run->start(error)) return;
        fc::Engine& e = run->engine();
        frames(3); // the spawner starts after 2 s
        if (auto* spawner = e.findFirst<fc::TrafficSpawner>()) {
            spawner->maxCars = 60;
            spawner->maxPedestrians = 150;
        }
        // 360 frames under the raised limits, so that traffic can build up before the drive;
        // nothing checks that the limits are reached.
        frames(6);
        fc::GameObject* car = e.findObject("ParkedCar1");
        CarHelper* helper = car ? car->getComponent<CarHelper>() : nullptr;
        if (!helper) return;
        helper->GetInCar();
        // Getting in is given 90 frames before ifPlayerDriver is read; reading it straight after
        // GetInCar() could miss a hero still on the way to the seat.
        frames(1.5);
        seated = helper->ifPlayerDriver;
        InputLine gas;
        gas.kind = InputLine::Kind::Axis;
        gas.name = "MoveVertical";
        gas.value = 1;
        run->apply(gas);
        // 120 frames with the axis at 1 come before the clock starts, so the timed second covers a
        // car already under way and not its pull from rest.
        frames(2);
        const auto t0 = std::chrono::steady_clock::now();
        frames(1);
        // The mean over the 60 frames just stepped, in wall time: 240 ms for the second gives 4 ms
        // a frame. It covers everything stepFrame() does, the vehicles' own share included.
        frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                      .count() /
                  60;
        // Comes last because the frames above can add, remove or disable components.
        collect();
    }

    void frames(double seconds) {
        // The count is cut to whole frames: 1.5 s gives 90, while anything under a sixtieth of a
        // second gives none.
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i)
            run->stepFrame();
    }

    void collect() {
        live.clear();
        for (const auto& o : run->engine().objects())
            if (o->activeInHierarchy())
                for (const auto& c : o->components())
                    if (c->isActiveAndEnabled() && kVehicleClasses.count(c->classInfo().name))
                        live.push_back(c.get());
    }

    // One 60 fps frame's worth: 50 physics steps a second spread over 60 frames.
    void vehiclesFrame(int frame) {
        // Frames 0, 6, 12 and so on go without a step, which leaves 5 in every 6, or 50 in 60.
        const bool step = frame % 6 != 0;
        for (fc::Component* c : live) {
            if (step) c->onPhysicsStep();
            c->onFrame();
            c->onLateFrame();
        }
    }
};

DrivingCity& city() {
    // Built on the first call, ahead of the timing loop, so the start and 13.5 s of play (810
    // frames) are paid once and untimed. The benchmark library may call the function again with
    // more iterations; those calls carry on in the same city.
    static DrivingCity c;
    return c;
}

void BM_VehiclesShareOfCityFrame(benchmark::State& state) {
    DrivingCity& c = city();
    if (!c.seated) {
        // Returning here keeps figures from a city without a driver out of the results.
        state.SkipWithError("the hero is not driving the parked car");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        c.vehiclesFrame(frame++);
        // Since 30 is a multiple of 6, each stretch between real frames holds the same mix: 25
        // frames with a physics step and 5 without.
        if (frame % 30 == 0) { // the city moves on between samples: a real frame, not timed
            state.PauseTiming();
            c.run->stepFrame();
            // The real frame may have destroyed components or spawned new ones; without this the
            // next pass could call hooks through dangling pointers.
            c.collect();
            state.ResumeTiming();
        }
    }
    // The size of the latest gathering, not a mean over the run.
    state.counters["components"] = static_cast<double>(c.live.size());
    state.counters["frameMs"] = c.frameMs;
}
BENCHMARK(BM_VehiclesShareOfCityFrame)->Unit(benchmark::kMicrosecond);

} // namespace
