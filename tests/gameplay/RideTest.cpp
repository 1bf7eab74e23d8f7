// The open world's bicycle, motorbike and helicopter, headless in the real scene: the hero
// steps onto each entry point, taps the get-in button, rides or flies it away and gets out
// beside it, and the view never jumps on a camera switch.
#include "GameRun.h"
#include "TempFolder.h"

#include "hero/ThirdPersonController.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Transform.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/HelicopterFlight.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/BicycleHelper.h"
#include "vehicles/HelicopterHelper.h"
#include "vehicles/VehicalSwitcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using fc::Vec3;
constexpr double kFrame = 1.0 / 60;

float flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

fc::Transform* findBelow(fc::Transform& t, const std::string& name) {
    if (t.gameObject().name == name) return &t;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (fc::Transform* f = findBelow(*t.child(i), name)) return f;
    return nullptr;
}

struct Ride {
    GameRun& game;
    fc::GameObject* hero;
    ThirdPersonController* tpc;
    fc::CameraBrain* brain;
    Vec3 lastView{0};
    float viewJump = 0;
    static constexpr float kSmooth = 1.0f; // metres a frame the view may move across a switch

    // Runs `seconds` across a camera switch; the largest step the view made in one frame.
    float switchJump(double seconds) {
        lastView = brain->transform().position();
        viewJump = 0;
        watch(seconds);
        return viewJump;
    }
    void watch(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            game.wait(kFrame);
            const Vec3 p = brain->transform().position();
            viewJump = std::max(viewJump, glm::length(p - lastView));
            lastView = p;
        }
    }
    // Puts the hero on the vehicle's entry point, as if it walked there, and taps get-in.
    void getIn(const std::string& vehicle) {
        fc::GameObject* v = game.object(vehicle);
        ASSERT_TRUE(v) << vehicle;
        fc::Transform* entry = findBelow(v->transform(), "getInObj");
        ASSERT_TRUE(entry) << vehicle;
        const Vec3 at = entry->position() - entry->right() * 0.6f;
        hero->transform().setPosition(at);
        if (auto* b = tpc->rb.get()) b->setVelocity(Vec3(0));
        game.wait(0.3); // the entry trigger reports at the next physics steps
        ASSERT_GE(game.waitUntil([&] { return game.shown("GetInCarButton"); }, 2), 0)
            << vehicle << ": the get-in button never showed";
        ASSERT_TRUE(game.tap("GetInCarButton")) << game.why;
    }
    // Holds the throttle until `vehicle` is `metres` away (false after `limit` seconds), then
    // brakes to a stop.
    bool rideUntil(fc::GameObject& vehicle, float metres, double limit) {
        const Vec3 from = vehicle.transform().position();
        game.axis("MoveVertical", 1);
        const double t = game.waitUntil(
            [&] { return flat(vehicle.transform().position(), from) >= metres; }, limit);
        game.axis("MoveVertical", 0);
        game.press("CarBrake");
        watch(1.5);
        game.release("CarBrake");
        return t >= 0;
    }
    void getOut() {
        auto* switcher = game.engine().findFirst<VehicalSwitcher>();
        ASSERT_TRUE(switcher);
        switcher->GetOutVehical();
    }
};

TEST(Ride, bicycle_motorbike_and_helicopter_are_entered_moved_and_left) {
    TempFolder store("fc_ride");
    GameRun game(store.path, GameRun::Setup{});
    game.wait(2);
    fc::GameObject* hero = game.object("IceHeroPlayer");
    auto* brain = game.engine().findFirst<fc::CameraBrain>();
    ASSERT_TRUE(hero && brain);
    Ride r{game, hero, hero->getComponent<ThirdPersonController>(), brain};
    ASSERT_TRUE(r.tpc);

    // Bicycle: seated after the entry's timed steps, pedalled 10 m, left standing still.
    fc::GameObject* bicycle = game.object("Bicycle1");
    ASSERT_TRUE(bicycle);
    auto* cycle = bicycle->getComponent<BicycleHelper>();
    r.getIn("Bicycle1");
    EXPECT_LT(r.switchJump(2), Ride::kSmooth) << "bicycle: the view jumped getting on";
    EXPECT_TRUE(cycle->isCharacterOn);
    EXPECT_TRUE(r.tpc->isInVehical);
    EXPECT_TRUE(game.shown("CarControls"));
    EXPECT_TRUE(r.rideUntil(*bicycle, 10, 5)) << "the bicycle was not ridden";
    EXPECT_LT(std::abs(fc::deltaAngle(0, bicycle->transform().eulerAngles().z)), 1) << "upright";
    r.getOut();
    EXPECT_LT(r.switchJump(2), Ride::kSmooth) << "bicycle: the view jumped getting off";
    EXPECT_FALSE(r.tpc->isInVehical);
    EXPECT_FALSE(cycle->isCharacterOn);
    EXPECT_EQ(hero->getComponent<fc::BicycleRider>(), nullptr);
    EXPECT_EQ(hero->transform().parent(), nullptr);
    EXPECT_LT(flat(hero->transform().position(), bicycle->transform().position()), 2.5f);
    const Vec3 parked = bicycle->transform().position();
    r.watch(1);
    EXPECT_LT(flat(bicycle->transform().position(), parked), 0.05f) << "nobody on it: it stands";

    // Motorbike: its Vehicle runs under the stick while the hero sits on it.
    fc::GameObject* bike = game.object("Motorbike1");
    ASSERT_TRUE(bike);
    r.getIn("Motorbike1");
    EXPECT_LT(r.switchJump(2), Ride::kSmooth) << "motorbike: the view jumped getting on";
    EXPECT_TRUE(r.tpc->IsDriving);
    EXPECT_TRUE(r.rideUntil(*bike, 10, 4)) << "the motorbike was not ridden";
    r.getOut();
    EXPECT_LT(r.switchJump(2), Ride::kSmooth) << "motorbike: the view jumped getting off";
    EXPECT_FALSE(r.tpc->isInVehical);
    EXPECT_EQ(hero->transform().parent(), nullptr);
    EXPECT_LT(flat(hero->transform().position(), bike->transform().position()), 3);

    // Helicopter: the hero is hidden, it climbs and flies on, and lands level before the exit.
    fc::GameObject* heliObj = game.object("Helicopter");
    ASSERT_TRUE(heliObj);
    auto* heli = heliObj->getComponent<HelicopterHelper>();
    auto* flight = heliObj->getComponent<fc::HelicopterFlight>();
    r.getIn("Helicopter");
    EXPECT_LT(r.switchJump(2), Ride::kSmooth) << "helicopter: the view jumped getting in";
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_TRUE(heli->piloted());
    const Vec3 start = heliObj->transform().position();
    game.press("HeliUp");
    r.watch(3);
    game.release("HeliUp");
    EXPECT_GT(heliObj->transform().position().y - start.y, 8) << "the helicopter did not lift";
    EXPECT_FALSE(heli->onGround);
    game.axis("MoveVertical", 1);
    r.watch(3);
    game.axis("MoveVertical", 0);
    EXPECT_GE(flat(heliObj->transform().position(), start), 25) << "the helicopter did not fly";
    game.press("HeliDown");
    EXPECT_GE(game.waitUntil([&] { return flight->landed; }, 12), 0);
    game.release("HeliDown");
    r.watch(2);
    EXPECT_TRUE(heli->onGround);
    EXPECT_LT(std::abs(fc::deltaAngle(0, heliObj->transform().eulerAngles().x)), 2) << "level";
    r.getOut();
    EXPECT_LT(r.switchJump(2), Ride::kSmooth) << "helicopter: the view jumped getting out";
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(r.tpc->isInVehical);
    EXPECT_FALSE(heli->shouldDestroy) << "left on the ground, it stays whole";
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

} // namespace
