// The hero's helper on a small physics scene: the skin by the selected hero (and a damaged
// id left alone), and its touches — a drivable's entry, a mission checkpoint, a bomb and the
// failure zone — through real trigger contacts.
#include "vehicles/HeroHelper.h"
#include "content/characters/CharacterBody.h"
#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameManager.h"
#include "vehicles/VehicalSwitcher.h"

#include <gtest/gtest.h>

namespace {

// A vehicle that does nothing but answer whether it can be driven, through a flag that the test
// sets.
class Drivable : public fc::Component, public DriveAble {
    FC_COMPONENT(Drivable, fc::Component)
public:
    bool free = true;
    void GetIn() override {}
    void GetOut() override {}
    bool IsDriveAble() override { return free; }
};
void Drivable::describe(fc::ClassBuilder<Drivable>&) {}

// Stands for a mission script on a mission root.
class FakeMission : public fc::Component, public IMission {
    FC_COMPONENT(FakeMission, fc::Component)
public:
    // Counts reports where a plain flag would hide a second one: the checkpoint test needs to see
    // exactly 1.
    int completed = 0;
    void TaskisCompleted() override { ++completed; }
};
void FakeMission::describe(fc::ClassBuilder<FakeMission>& c) {
    describeMission(c);
}

// The hero waits at height 50 without gravity, well away from the triggers the tests set out. A
// touch begins when heroTo puts it into one and ends when it is sent back to (0, 50, 0).
struct Touches : ::testing::Test {
    fc::Engine engine;
    fc::LogCapture log;
    GamePlayUI* screen = nullptr;
    HeroHelper* helper = nullptr;
    ThirdPersonController* hero = nullptr;
    fc::GameObject* getIn = nullptr;

    void SetUp() override {
        // Done before the fixture makes its first object, so the class is known by the time a
        // mission is added.
        fc::registerClass<FakeMission>();
        engine.createObject("EventManager")->addComponent<EventManager>();
        screen = engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
        getIn = engine.createObject("GetInCarButton");
        getIn->setActive(false);
        // The same button object goes to the screen here and to the switcher below, so the tests
        // can read one object whichever of them switches it.
        screen->GetInCarButton = getIn->handle();
        fc::GameObject* bomb = engine.createObject("bombBtn");
        bomb->setActive(false);
        screen->bombBtn = bomb->handle();
        auto* h = engine.createObject("Hero");
        h->transform().setPosition({0, 50, 0});
        h->addComponent<fc::Rigidbody>()->useGravity = false;
        h->addComponent<fc::CapsuleCollider>();
        hero = h->addComponent<ThirdPersonController>();
        helper = h->addComponent<HeroHelper>();
        auto* sw = engine.createObject("VehicalSwitcher")->addComponent<VehicalSwitcher>();
        sw->character = h->handle();
        sw->getInButton = getIn->handle();
        step(0.1f);
    }
    void step(float seconds) {
        // For the 0.1 s used below this makes about six frames, which leaves room for a contact to
        // be found and passed on.
        for (float t = 0; t < seconds; t += 1.0f / 60)
            engine.frame(1.0f / 60);
    }
    // Makes a box trigger reaching 1 unit to every side of the given place. The place is set in
    // world space after parenting, so a parent's own position does not shift it.
    fc::GameObject* trigger(const char* name, const char* tag, fc::Vec3 at,
                            fc::Transform* parent = nullptr) {
        fc::GameObject* o = engine.createObject(name, parent);
        o->tag = tag;
        o->transform().setPosition(at);
        auto* box = o->addComponent<fc::BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        return o;
    }
    // A jump and not a walk: triggers between the two places are not touched. The frames after it
    // bring the end of the old contact and the start of the new one.
    void heroTo(fc::Vec3 at) {
        hero->transform().setPosition(at);
        step(0.1f);
    }
};

TEST_F(Touches, an_entry_keeps_a_free_drivable_in_reach_and_leaving_it_lets_it_go) {
    auto* car = engine.createObject("Car");
    auto* d = car->addComponent<Drivable>();
    // The trigger is a child and the drivable sits on the car, so the helper has to look upwards
    // from what it touched.
    trigger("GetIn", "GetIn", {10, 0, 0}, &car->transform());
    heroTo({10, 0, 0});
    EXPECT_EQ(helper->CurrentDriveAble(), d);
    EXPECT_TRUE(getIn->activeSelf());
    heroTo({0, 50, 0});
    EXPECT_EQ(helper->CurrentDriveAble(), nullptr);
    EXPECT_FALSE(getIn->activeSelf());

    // The flag is asked for on touching, so a refusal leaves both the helper and the button as
    // they were.
    d->free = false; // just left: not drivable yet
    heroTo({10, 0, 0});
    EXPECT_EQ(helper->CurrentDriveAble(), nullptr);
    // Leaves the trigger before the next try; staying inside would bring no new entry.
    heroTo({0, 50, 0});
    d->free = true;
    hero->setEnabled(false); // holds the flag as set: a running hero passes by
    hero->IsRunning = true;
    heroTo({10, 0, 0});
    EXPECT_EQ(helper->CurrentDriveAble(), nullptr);
    EXPECT_FALSE(getIn->activeSelf());
}

TEST_F(Touches, a_checkpoint_under_a_mission_root_completes_once_and_sensors_and_entries_do_not) {
    auto* root = engine.createObject("MissionRoot");
    auto* mission = root->addComponent<FakeMission>();
    // Has the same tag and the same kind of parent as the checkpoint further down; the name is
    // what sets the two apart.
    fc::GameObject* detector = trigger("Detector", "Untagged", {20, 0, 0}, &root->transform());
    heroTo({20, 0, 0});
    EXPECT_EQ(mission->completed, 0);
    EXPECT_TRUE(detector->activeSelf());
    heroTo({0, 50, 0});
    // A parked car's entry trigger keeps its own name: its tag says what it is.
    fc::GameObject* entry = trigger("getInCol", "GetIn", {25, 0, 0}, &root->transform());
    heroTo({25, 0, 0});
    EXPECT_EQ(mission->completed, 0);
    EXPECT_TRUE(entry->activeSelf());
    heroTo({0, 50, 0});
    // The mission sits on the parent. A touch here must reach it from the child and report once.
    fc::GameObject* point = trigger("Checkpoint", "Untagged", {30, 0, 0}, &root->transform());
    heroTo({30, 0, 0});
    EXPECT_EQ(mission->completed, 1);
    EXPECT_FALSE(point->activeSelf());
    // Leaves and comes back to show that a second visit adds nothing; the point has switched
    // itself out of reach.
    heroTo({0, 50, 0});
    heroTo({30, 0, 0});
    EXPECT_EQ(mission->completed, 1);
}

TEST_F(Touches, a_bomb_shows_the_defuse_button_while_touched_and_the_finish_zone_fails) {
    int failed = 0;
    // Kept in a variable because unsubscribing at the end takes the same entry again.
    const EventManager::ActionEvent counter{&failed, "count", {}, [&] { ++failed; }};
    EventManager::Subscribe(GameEvent::MissionIsFailed, counter);
    trigger("Bomb", "Bomb", {40, 0, 0});
    heroTo({40, 0, 0});
    EXPECT_TRUE(screen->bombBtn->activeSelf());
    heroTo({0, 50, 0});
    EXPECT_FALSE(screen->bombBtn->activeSelf());
    trigger("Zone", "Finish", {50, 0, 0});
    heroTo({50, 0, 0});
    EXPECT_EQ(failed, 1);
    // The listener refers to the local counter, so it has to go before the test returns; otherwise
    // a later failure event would write to a dead variable.
    EventManager::Unsubscribe(GameEvent::MissionIsFailed, counter);
}

// The skin of the selected hero; an id past the table (a damaged store) keeps the body.
TEST(HeroSkin, the_selected_hero_wears_its_look_and_a_bad_id_keeps_the_body) {
    // The table has five looks and ids count from 1: id 3 takes the third entry, while 9 is past
    // the end and must leave the look that the body began with.
    for (auto [id, want] : {std::pair{3, "hero3"}, std::pair{9, "hero1"}}) {
        fc::Engine engine;
        fc::LogCapture log;
        auto* gm = engine.createObject("GameManager")->addComponent<GameManager>();
        engine.frame(1.0f / 60); // the manager's own start picks the stored hero first
        // Put in after the manager's start, which would otherwise replace this choice with the
        // stored one.
        gm->SelectedHero = std::make_shared<HeroItem>(id, "IceHero", false, 0, 0, 0, 0);
        auto* h = engine.createObject("Hero");
        auto* body = h->addComponent<fc::CharacterBody>(); // taken by the helper from its object
        body->look = "hero1";
        body->build();
        auto* helper = h->addComponent<HeroHelper>();
        helper->heroMat = {"hero1", "hero2", "hero3", "hero4", "hero5"};
        auto* pistol = engine.createObject("Pistol")->addComponent<Weapon>();
        helper->handGun = pistol->handleAs<Weapon>();
        engine.frame(1.0f / 60);
        EXPECT_EQ(body->look, want) << id;
        // Works in both directions: the error must appear for id 9 and must not appear for id 3.
        EXPECT_EQ(log.has(fc::LogLevel::Error, "no skin for hero id 9"), id == 9);
        // Runs for the bad id as well, so a missing skin must not keep the weapon from being
        // unlocked.
        helper->UnlockHandGun();
        EXPECT_TRUE(pistol->Unlocked);
    }
}

} // namespace
