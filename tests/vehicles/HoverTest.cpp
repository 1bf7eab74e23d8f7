// The mission hover car's rams on the kidnapper car and the board rider's ice throw and
// trails, on small scenes.
#include "combat/WayPointsMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCar.h"

#include <gtest/gtest.h>

namespace {

// One scene takes six rams in a row without being reset, so a smoke or stop that comes one ram
// early or late fails with that ram's number.
TEST(HoverCarRam, smokes_from_the_third_ram_and_stops_the_kidnapper_only_at_the_sixth) {
    fc::Engine engine;
    fc::LogCapture log;
    auto* car = engine.createObject("HoverCar")->addComponent<HoverCar>();
    auto* bar = engine.createObject("Bar")->addComponent<fc::Image>();
    auto* smoke = engine.createObject("Smoke");
    auto* kidnapper = engine.createObject("KidnapperCar");
    auto* route = kidnapper->addComponent<WayPointsMovement>();
    smoke->setActive(false);
    car->KidnapperCarHealth = bar->handleAs<fc::Image>();
    car->Smoke = smoke->handle();
    car->KidnapperCar = kidnapper->handle();
    bar->fillAmount = 1;
    // The handles are wired before this frame, so code that runs in it already finds the bar, the
    // smoke and the kidnapper.
    engine.frame(0.02f);
    struct Step {
        bool smoking, moving;
    };
    // Entry i is the state after ram i + 1: steps[2] is the third ram, with smoke on and the route
    // still enabled, and steps[5] is the sixth, with the route disabled.
    const Step steps[] = {{false, true}, {false, true}, {true, true},
                          {true, true},  {true, true},  {true, false}};
    for (int i = 0; i < 6; ++i) {
        car->Ram();
        EXPECT_EQ(smoke->activeSelf(), steps[i].smoking) << "ram " << i + 1;
        EXPECT_EQ(route->enabled(), steps[i].moving) << "ram " << i + 1;
    }
    // An exact compare: a remainder of float rounding left in the bar after six rams would fail
    // here.
    EXPECT_EQ(bar->fillAmount, 0);
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "Busted"));
}

struct Board : ::testing::Test {
    fc::Engine engine;
    fc::LogCapture log;
    HoverBoardPlayer* rider = nullptr;
    fc::GameObject *trails = nullptr, *effect = nullptr;
    void SetUp() override {
        rider = engine.createObject("Rider")->addComponent<HoverBoardPlayer>();
        trails = engine.createObject("Trails");
        effect = engine.createObject("Effect");
        effect->setActive(false);
        rider->Trails = trails->handle();
        rider->Effect = effect->handle();
        rider->PlayerStandingPositionOnHoverBoard = engine.createObject("Stand")->handle();
        engine.frame(0.02f);
    }
    void run(float seconds) {
        // The time is a sum of rounded floats, so 0.7 s is about 35 frames and may be one more.
        // Checks should keep a few frames away from the moment they test.
        for (float t = 0; t < seconds; t += 0.02f)
            engine.frame(0.02f);
    }
};

TEST_F(Board, reversing_hides_the_trails_and_any_other_move_shows_them) {
    rider->BackMove();
    EXPECT_FALSE(trails->activeSelf());
    rider->ForwardMove();
    EXPECT_TRUE(trails->activeSelf());
    // Hiding the trails again before the next move means that the move itself must have brought
    // them back.
    rider->BackMove();
    rider->LeftMove();
    EXPECT_TRUE(trails->activeSelf());
    rider->BackMove();
    rider->Idle();
    EXPECT_TRUE(trails->activeSelf());
}

TEST_F(Board, a_second_throw_before_the_effect_ends_does_nothing) {
    ASSERT_TRUE(rider->CanThrowIce);
    rider->ThrowIce();
    EXPECT_FALSE(rider->CanThrowIce);
    EXPECT_FALSE(rider->IsInDrivingPosition);
    run(0.7f);
    EXPECT_TRUE(effect->activeSelf());
    run(0.6f); // the throw's 1.2 s are over: riding again, the effect still on
    EXPECT_TRUE(rider->IsInDrivingPosition);
    // About 1.3 s in, the rider is driving again while the effect still shows. An accepted throw
    // would set IsInDrivingPosition to false, as the first one did.
    rider->ThrowIce();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(rider->IsInDrivingPosition) << "the second throw took the rider off";
    // The effect was on by 0.7 s, so its 2 s end by 2.7 s at the latest; this run reaches about
    // 2.8 s.
    run(1.5f); // 2 s after the effect showed
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(rider->CanThrowIce);
}

} // namespace
