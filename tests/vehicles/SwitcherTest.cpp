// The switcher's get-in and get-out buttons against a drivable that records its calls, and
// the driver pick's bounds.
#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/CarHelper.h"
#include "vehicles/DriverSelector.h"
#include "vehicles/HeroHelper.h"
#include "vehicles/VehicalSwitcher.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Being both a component and a DriveAble, it can sit on an object and be put in the hero's reach.
// It counts the calls and does nothing else, so a test that needs a seated hero must set that
// state itself.
class CountingDrivable : public fc::Component, public DriveAble {
    FC_COMPONENT(CountingDrivable, fc::Component)
public:
    int ins = 0, outs = 0;
    void GetIn() override { ++ins; }
    void GetOut() override { ++outs; }
    bool IsDriveAble() override { return true; }
};
void CountingDrivable::describe(fc::ClassBuilder<CountingDrivable>&) {}

struct Switcher : ::testing::Test {
    fc::Engine engine;
    fc::LogCapture log;
    ThirdPersonController* hero = nullptr;
    VehicalSwitcher* switcher = nullptr;
    CountingDrivable* car = nullptr;
    fc::GameObject* button = nullptr;

    void SetUp() override {
        auto* screen = engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
        button = engine.createObject("GetInCarButton");
        screen->GetInCarButton = button->handle();
        auto* h = engine.createObject("Hero");
        hero = h->addComponent<ThirdPersonController>();
        switcher = engine.createObject("VehicalSwitcher")->addComponent<VehicalSwitcher>();
        switcher->character = h->handle();
        switcher->getInButton = button->handle();
        car = engine.createObject("Car")->addComponent<CountingDrivable>();
        // The hero gets its HeroHelper from the switcher, so reach() may be called only after this
        // frame.
        engine.frame(0.02f);
    }
    // Only whether d is null matters: the handle is taken from car whichever drivable is passed,
    // and null clears the reach. A failed ASSERT in here returns from this helper alone, and the
    // test body would go on.
    void reach(DriveAble* d) {
        auto* r = hero->gameObject().getComponent<HeroHelper>();
        ASSERT_TRUE(r) << "the switcher gives the hero a reach";
        r->currentDriveAble = d ? car->handleAs<DriveAble>() : fc::Handle<DriveAble>();
    }
};

TEST_F(Switcher, buttons_do_nothing_without_a_drivable_in_reach) {
    switcher->GetInVehical();
    switcher->GetOutVehical();
    // The counters only go up, so a sum of zero means that neither call came through.
    EXPECT_EQ(car->ins + car->outs, 0);
    // With nothing in reach the button is left as it was, unlike the busy hero's case, where the
    // press hides it.
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(Switcher, a_busy_hero_only_loses_the_button_and_a_free_one_gets_in_and_out) {
    reach(car);
    struct Case {
        // A pointer to member lets one loop set a different flag of the same hero in each round.
        bool ThirdPersonController::*flag;
        const char* name;
    };
    for (Case c : {Case{&ThirdPersonController::IsRunning, "running"},
                   Case{&ThirdPersonController::IsEyeFiring, "eye fire"},
                   Case{&ThirdPersonController::throwRope, "rope"}}) {
        // The refused press of the round before hid the button, so it has to be shown again for
        // the next check to mean something.
        button->setActive(true);
        hero->*c.flag = true;
        switcher->GetInVehical();
        // Cleared at once, so that a round tests a single flag and the hero is free after the
        // loop.
        hero->*c.flag = false;
        EXPECT_EQ(car->ins, 0) << c.name;
        EXPECT_FALSE(button->activeSelf()) << c.name;
    }
    // The button is still hidden from the last round, yet the call gets in: GetInVehical itself
    // does not depend on the button showing. The enter key does, as the next test checks.
    switcher->GetInVehical();
    EXPECT_EQ(car->ins, 1);
    button->setActive(true);
    switcher->GetOutVehical();
    EXPECT_EQ(car->outs, 1);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(Switcher, the_enter_key_gets_in_while_the_button_shows_and_out_while_seated) {
    engine.input().declareButton("EnterVehicleButton");
    reach(car);
    // The frame after the release lets the engine see the key up, so the next tap counts as a new
    // press and not as one long hold.
    auto tap = [&] {
        engine.input().press("EnterVehicleButton");
        engine.frame(0.02f);
        engine.input().release("EnterVehicleButton");
        engine.frame(0.02f);
    };
    button->setActive(false); // nothing in reach as far as the player can see
    tap();
    EXPECT_EQ(car->ins, 0);
    button->setActive(true);
    tap();
    EXPECT_EQ(car->ins, 1);
    EXPECT_EQ(car->outs, 0);
    // The counting car does not seat the hero, so the flag is set by hand. It makes the same key
    // mean out instead of in.
    hero->isInVehical = true;
    tap();
    EXPECT_EQ(car->outs, 1);
    EXPECT_EQ(car->ins, 1);
}

TEST(DriverSelectorPick, picks_zero_or_one_and_a_missing_driver_is_logged_not_removed) {
    fc::Engine engine;
    fc::LogCapture log;
    auto* car = engine.createObject("Car");
    auto* d0 = engine.createObject("Driver0");
    auto* sel = car->addComponent<DriverSelector>();
    sel->drivers = {d0->handle()};
    engine.frame(0.02f);
    // Either value passes, because the pick does not depend on how many drivers are listed; here
    // index 1 would point past the single entry.
    EXPECT_TRUE(sel->selectedDriver == 0 || sel->selectedDriver == 1);
    sel->selectedDriver = 1; // the scene lists one driver only
    sel->Destroy();
    engine.frame(0.02f);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "has no driver 1"));
    // The failed removal must leave the selector usable: with a valid index the same call takes
    // the driver out, which shows after the next frame.
    sel->selectedDriver = 0;
    sel->Destroy();
    engine.frame(0.02f);
    EXPECT_EQ(engine.findObject("Driver0"), nullptr);
}

// The hero's door-seat states come from the car: the side its entry point is on, in the
// car's own frame however it is turned, and its seat height; leaving clears the side.
TEST(SeatPose, the_entry_side_and_the_seat_height_are_the_cars) {
    // The entry point's x is in the car's own frame, where negative is left.
    struct Case {
        float yaw, entryX, height;
        bool left;
    };
    // At yaw 180 an entry at -1.6 lies at +1.6 in world x and is still the left side, so a test on
    // world positions would get it wrong. At yaw 90 world x is about 0 and tells nothing. The
    // heights 0.3 and 0.75 differ from the controller's default of 0.5, so they must have been
    // written by the car.
    for (const Case& c :
         {Case{0, -1.6f, 0.3f, true}, Case{180, -1.6f, 0.5f, true}, Case{90, 1.6f, 0.75f, false}}) {
        fc::Engine engine;
        // The controller has a single state and no transitions, so the test reads plain parameters
        // and no pose can interfere. Its name must match the one given to the Animator below.
        fc::AnimLibrary::of(engine).addControllerJson("seat", nlohmann::json::parse(R"({
            "parameters": [{"name": "GetIn", "type": "bool"}, {"name": "Left", "type": "bool"},
                           {"name": "SeatHeight", "type": "float", "default": 0.5}],
            "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"}]}]})"));
        engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
        auto* h = engine.createObject("Hero");
        h->addComponent<fc::Rigidbody>();
        h->addComponent<ThirdPersonController>();
        auto* anim = h->addComponent<fc::Animator>();
        anim->controller = "seat";
        auto* s = engine.createObject("VehicalSwitcher")->addComponent<VehicalSwitcher>();
        s->character = h->handle();
        fc::GameObject* car = engine.createObject("Car");
        car->transform().setRotation(fc::fromEuler({0, c.yaw, 0}));
        auto* helper = car->addComponent<CarHelper>();
        helper->seatHeight = c.height;
        // Builds both points the same way and stores each handle through its member pointer. The
        // seat at -0.4 lies between the two entry positions used, -1.6 and 1.6.
        for (auto [name, field, x] : {std::tuple{"sitPos", &CarHelper::sitPos, -0.4f},
                                      std::tuple{"getInObj", &CarHelper::getInObj, c.entryX}}) {
            fc::GameObject* o = engine.createObject(name, &car->transform());
            // A local position, so the point turns with the car's yaw.
            o->transform().setLocalPosition({x, 0, 0});
            helper->*field = o->handle();
        }
        engine.frame(0.02f);
        helper->GetInCar();
        EXPECT_EQ(anim->getBool("Left"), c.left) << c.yaw << " " << c.entryX;
        EXPECT_FLOAT_EQ(anim->getFloat("SeatHeight"), c.height);
        helper->GetOutCar();
        EXPECT_FALSE(anim->getBool("Left"));
        // Leaving resets the side but keeps the height.
        EXPECT_FLOAT_EQ(anim->getFloat("SeatHeight"), c.height);
    }
}

} // namespace
