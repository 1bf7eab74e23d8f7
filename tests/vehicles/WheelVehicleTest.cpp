// The wheel vehicle's drive rules, its crash kill, the autopilot and the anti-stuck wheel on
// small scenes built in code.
#include "hero/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehiclesAntiStuckSystem.h"
#include "vehicles/VehiclesManager.h"

#include <gtest/gtest.h>

namespace {

using fc::Vec3;
constexpr float kStep = 0.02f;

struct WheelVehicle : ::testing::Test {
    fc::Engine engine;
    fc::GameObject* car = nullptr;
    fc::Rigidbody* body = nullptr;
    Vehicle* vehicle = nullptr;

    void SetUp() override {
        for (const char* a : {"MoveHorizontal", "MoveVertical"})
            engine.input().declareAxis(a);
        for (const char* b : {"JumpButton", "NextWeaponButton", "CarBrake"})
            engine.input().declareButton(b);
        auto* ground = engine.createObject("Ground");
        // A box 1 high centred at -0.5 has its top at y = 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {100, 1, 100};
        car = engine.createObject("Car");
        // With a box 0.6 high, the car's underside starts 0.3 above the ground, which leaves room
        // for the wheels to carry it.
        car->transform().setPosition({0, 0.6f, 0});
        body = car->addComponent<fc::Rigidbody>();
        body->mass = 1000;
        car->addComponent<fc::BoxCollider>()->size = {1.8f, 0.6f, 4};
        vehicle = car->addComponent<Vehicle>();
        // The order matters: the front pair at z = 1.4 goes in first, then the rear pair. The
        // steering test relies on index 0 being a front wheel and index 2 a rear one.
        for (Vec3 p : {Vec3{-0.8f, 0, 1.4f}, Vec3{0.8f, 0, 1.4f}, Vec3{-0.8f, 0, -1.4f},
                       Vec3{0.8f, 0, -1.4f}}) {
            auto* w = engine.createObject("Wheel", &car->transform());
            w->transform().setLocalPosition(p);
            vehicle->WheelColliders.push_back(
                w->addComponent<fc::WheelCollider>()->handleAs<fc::WheelCollider>());
        }
        engine.frame(kStep);
    }
};

TEST_F(WheelVehicle, speed_above_the_limit_is_cut_back_along_the_velocity) {
    body->setVelocity({0, 0, 61});
    // Drive is called directly with no frame in between, so no physics step changes the speed
    // between the cut and the checks. The limit of 60 is the vehicle's default, as the fixture
    // sets none.
    vehicle->Drive(kStep);
    EXPECT_NEAR(body->speed(), 60, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 60, 1e-3f);
}

TEST_F(WheelVehicle, released_steering_straightens_four_times_faster_than_it_turns_in) {
    vehicle->IsOn = true;
    // Full lock from straight wheels: the first call shows the turn-in rate before the angle has
    // built up.
    vehicle->horizontal = 1;
    vehicle->Drive(kStep);
    const float turnIn = vehicle->steerAngle();
    // Thirty more calls bring the angle well up, so the release starts from a large value.
    for (int i = 0; i < 30; ++i)
        vehicle->Drive(kStep);
    const float turned = vehicle->steerAngle();
    vehicle->horizontal = 0;
    vehicle->Drive(kStep);
    const float back = turned - vehicle->steerAngle();
    // From zero towards 45 degrees, one call covers 0.02 * 5 = a tenth, or 4.5 degrees. Dividing
    // by the expected value makes the tolerance relative: a tenth of a percent.
    EXPECT_NEAR(turnIn / (45 * kStep * 5), 1, 1e-3f);
    // On release one call takes off 0.02 * 5 * 4 = 0.4 of the current angle, so 40 degrees would
    // lose 16.
    EXPECT_NEAR(back / (turned * kStep * 5 * 4), 1, 1e-3f);
    EXPECT_FLOAT_EQ(vehicle->WheelColliders[0]->steerAngle, vehicle->steerAngle());
    // The rear wheels do not steer.
    EXPECT_FLOAT_EQ(vehicle->WheelColliders[2]->steerAngle, 0);
}

TEST_F(WheelVehicle, a_hard_forward_hit_kills_the_driver_and_reversing_into_a_wall_does_not) {
    auto* hero = engine.createObject("Hero")->addComponent<ThirdPersonController>();
    vehicle->pl = hero->handleAs<ThirdPersonController>();
    vehicle->KillPlayerWhenHitsTooHard = true;
    vehicle->IsOn = true;
    struct Case {
        float forwardSpeed;
        bool kills;
    };
    // The speeds 31 and 29 enclose the limit. The third case is as fast as the first but negative,
    // so a check on the speed's size without its sign would fail.
    for (Case c : {Case{31, true}, Case{29, false}, Case{-31, false}}) {
        // Refilled for each case, or the first kill would make the later ones look like kills too.
        hero->Health = 100;
        fc::Contact hit;
        // The contact is built by hand and passed straight in. The car is not turned, so its
        // forward axis is the world's z.
        hit.relativeVelocity = {0, 0, c.forwardSpeed};
        vehicle->onContactEnter(hit);
        EXPECT_EQ(hero->Health <= 0, c.kills) << "forward speed " << c.forwardSpeed;
    }
    vehicle->IsOn = false; // nobody in: nobody to kill
    hero->Health = 100;
    fc::Contact hit;
    // Faster than the speed that killed above, so the unchanged health can come only from IsOn
    // being false.
    hit.relativeVelocity = {0, 0, 40};
    vehicle->onContactEnter(hit);
    EXPECT_EQ(hero->Health, 100);
}

TEST_F(WheelVehicle, autopilot_steers_by_the_bearing_and_stops_past_the_last_waypoint) {
    auto* a = engine.createObject("A");
    a->transform().setPosition({10, 0.6f, 10});
    auto* b = engine.createObject("B");
    b->transform().setPosition({0, 0.6f, 0}); // on the vehicle itself: no direction
    vehicle->isAI = true;
    vehicle->wayPoints = {a->handle(), b->handle()};
    vehicle->currentWaypoint = a->handle();
    vehicle->AutoPilot();
    // The waypoint is 10 ahead and 10 to the right, a bearing of 45 degrees: 10 / sqrt(200) =
    // 0.7071, the sine of that angle.
    EXPECT_NEAR(vehicle->horizontal, std::sqrt(0.5f), 1e-3f);
    // The handle and the index are set together, because the end of the route is judged here with
    // the last of the two waypoints current.
    vehicle->currentWaypoint = b->handle();
    vehicle->currentIndex = 1;
    vehicle->AutoPilot();
    // Dividing by a zero distance would give NaN, which is not equal to 0 and would fail here.
    EXPECT_EQ(vehicle->horizontal, 0);
    EXPECT_TRUE(vehicle->destinationReached);
}

// A wheel resting its front against a kerb 0.1 units into its radius.
struct KerbWheel : ::testing::Test {
    fc::Engine engine;
    fc::WheelCollider* wheel = nullptr;
    VehiclesAntiStuckSystem* antiStuck = nullptr;
    fc::GameObject* kerb = nullptr;

    void SetUp() override {
        auto* car = engine.createObject("Tank");
        // The scene has no ground. A kinematic body neither falls nor gets pushed off the kerb, so
        // the wheel's hub stays at the origin.
        car->addComponent<fc::Rigidbody>()->isKinematic = true;
        car->addComponent<VehicleController>();
        auto* w = engine.createObject("Wheel", &car->transform());
        wheel = w->addComponent<fc::WheelCollider>();
        // Set before the first frame, since the tests expect the anti-stuck component to take 0.5
        // as its original radius.
        wheel->radius = 0.5f;
        antiStuck = w->addComponent<VehiclesAntiStuckSystem>();
        kerb = engine.createObject("Kerb");
        kerb->transform().setPosition({0, 0, 0.4f + 0.5f}); // its near face 0.4 ahead of the hub
        kerb->addComponent<fc::BoxCollider>()->size = {2, 2, 1};
        engine.frame(kStep);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kStep)
            engine.frame(kStep);
    }
};

TEST_F(KerbWheel, grows_by_the_press_and_shrinks_back_once_clear) {
    EXPECT_FLOAT_EQ(antiStuck->orgRadius, 0.5f);
    // The radius of 0.5 less the 0.4 to the kerb's face leaves a press of 0.1.
    EXPECT_NEAR(antiStuck->Push(), 0.1f, 1e-3f) << wheel->transform().position().z;
    run(1);
    EXPECT_GT(wheel->radius, 0.55f);
    // The ceiling is the original radius plus the press, 0.5 + 0.1. It catches growth that feeds
    // on itself, where a larger wheel measures a larger press and grows again.
    EXPECT_LE(wheel->radius, 0.6f + 1e-3f);
    // The near face is now at 4.5, far out of the wheel's reach.
    kerb->transform().setPosition({0, 0, 5});
    run(1);
    EXPECT_NEAR(wheel->radius, 0.5f, 1e-3f);
}

TEST_F(KerbWheel, zero_rays_cast_nothing_and_the_own_body_is_no_obstacle) {
    // The kerb still presses on the wheel here, so a result of 0 must come from casting no rays.
    antiStuck->raysNumber = 0;
    EXPECT_EQ(antiStuck->Push(), 0);
    antiStuck->raysNumber = 36;
    kerb->transform().setPosition({0, 0, 5});
    // The bumper hangs on the wheel's parent, the body of its own vehicle. With its centre at 0.9
    // and a depth of 1 its near face is 0.4 ahead, just where the kerb's was, so without the
    // exception for the own body Push would return 0.1 again.
    auto* own = engine.createObject(
        "Bumper", &wheel->gameObject().transform().parent()->gameObject().transform());
    own->transform().setLocalPosition({0, 0, 0.9f});
    own->addComponent<fc::BoxCollider>()->size = {2, 2, 1};
    run(0.1f);
    EXPECT_EQ(antiStuck->Push(), 0);
}

TEST(VehicleControllerPitch, zero_top_speed_keeps_pitch_one) {
    VehicleController c;
    c.currentSpeed = 50;
    // The divisor of 150 is the controller's default top speed, so a speed of 50 gives about 1.33.
    EXPECT_FLOAT_EQ(c.EnginePitch(), 1 + 50.0f / 150);
    c.topSpeed = 0;
    EXPECT_FLOAT_EQ(c.EnginePitch(), 1);
}

TEST(VehiclesManagerSelect, picks_one_wraps_with_the_keys_and_survives_no_vehicles) {
    fc::Engine engine;
    fc::LogCapture log;
    auto* empty = engine.createObject("Manager")->addComponent<VehiclesManager>();
    engine.frame(kStep);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "finds no object tagged"));
    // Removed so that just the second manager is left to answer the key press below.
    engine.destroy(&empty->gameObject());
    std::vector<VehicleController*> cars;
    for (int i = 0; i < 3; ++i) {
        auto* o = engine.createObject("Armoured" + std::to_string(i));
        // The tag is set before the manager's first frame, in which it collects the vehicles.
        o->tag = "Vehicles";
        cars.push_back(o->addComponent<VehicleController>());
    }
    auto* m = engine.createObject("Manager2")->addComponent<VehiclesManager>();
    engine.frame(kStep);
    ASSERT_EQ(m->vehicles.size(), 3u);
    m->Select(2);
    // An index past the end is ignored. Clamping it would also give 2, but wrapping it would give
    // 7 % 3 = 1 and fail.
    m->Select(7); // no such vehicle: the selection stays
    EXPECT_EQ(m->vehicleIndex, 2);
    // Exactly one vehicle may listen to the player; the list is expected in the order of creation.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cars[static_cast<size_t>(i)]->controlVehicle, i == 2);
    engine.input().declareButton("NextVehicle");
    engine.input().press("NextVehicle");
    engine.frame(kStep);
    // One past the last index, 2, wraps round to 0.
    EXPECT_EQ(m->vehicleIndex, 0);
    EXPECT_TRUE(cars[0]->controlVehicle);
}

} // namespace
