// The ten story scripts on the small set-up scene: each chain walked status by status through
// reports by name, then the cases where the screen matters (the mission 1 briefing and fight
// camera, the bombs of mission 4, the hidden hero of mission 6, the plane camera of mission 8,
// the car hooks) and mission 10's wait for its phone call.
#include "MissionRig.h"

#include "hero/ThirdPersonController.h"
#include "missions/M_Mission_1.h"
#include "missions/M_Mission_10.h"
#include "missions/M_Mission_2.h"
#include "missions/M_Mission_3.h"
#include "missions/M_Mission_4.h"
#include "missions/M_Mission_5.h"
#include "missions/M_Mission_6.h"
#include "missions/M_Mission_7.h"
#include "missions/M_Mission_8.h"
#include "missions/M_Mission_9.h"
#include "platform/core/Transform.h"
#include "vehicles/CarHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Builds a small scene around one mission script, fills the script's task fields with objects
// named after them, and then moves the script on by reports. Filling must come before start,
// because the opening completes in the first frame and the first task shows right then. For whole
// chains, walk compares the shown tasks with a list of expected sets, and chain packs rig, filling
// and walk into one callable so that a table can hold scripts of different types. The later tests
// use the same rig but let timers, buttons, cameras or cars act on the script.
template <class S>
struct StoryRig : MissionRigFor<S> {
    // The base class depends on S, so its members are only found through this->.
    StoryRig() { this->addStoryScreen(); }

    // The task of type T named after the script's `field`, as the scene generator makes it.
    // Cut scenes run long, so only the test's reports move the chain.
    template <class T>
    void give(fc::Handle<T> S::*field, const std::string& name) {
        // The name is also what on() and walk look up later, so it must match the strings in the
        // expected sets exactly.
        T* t = this->template task<T>(name);
        if constexpr (std::is_same_v<T, M_SimpleCutScene>) {
            // Far beyond the longest run in these tests, which is 30 s. A test that wants the cut
            // scene to end by itself sets a shorter time after give, as mission 1 does with 6.
            t->time = 1000;
            // A cut scene without its cam logs an error, and walk fails on any logged error, so
            // each one gets an empty object as its rig.
            t->cam = this->engine->createObject(name + "Rig")->handle();
        }
        if constexpr (std::is_same_v<T, M_MissionStart>) t->startPoint = this->hero->handle();
        // The member pointer selects the field and also fixes T, so a field cannot be given a task
        // of another type.
        this->script->*field = t->template handleAs<T>();
    }
    // Reads the object's own flag and not its parents', which is the flag walk compares as well.
    bool on(const std::string& name) const { return this->obj(name)->activeSelf(); }
    size_t completions() const {
        size_t n = 0;
        // The comparison yields 0 or 1, so the sum counts the completion events recorded so far; a
        // level completed twice shows up as 2.
        for (const auto& [type, fields] : this->records)
            n += type == "event" && fields.value("name", "") == "MissionIsComplete";
        return n;
    }
    // The brain's answer tells which camera wins when several are on, which their own flags would
    // not.
    fc::VirtualCamera* liveRig() const { return this->ui->camBrain->activeRig(); }
};

// The task objects shown at each status, from the first frame (status 1) to the end.
using Shown = std::vector<std::set<std::string>>;

// Runs one chain to its end. The set at index i belongs to status i + 1, so a chain of n sets
// takes n - 1 reports: three sets mean statuses 1, 2 and 3 and two reports. A failed ASSERT leaves
// walk only, so the other scripts in the table still run.
template <class S>
void walk(StoryRig<S>& r, int32_t S::*status, const Shown& shown) {
    r.start();
    for (size_t i = 0; i < shown.size(); ++i) {
        // The first set is checked without a report, since the opening has already brought the
        // script to status 1.
        if (i > 0) {
            // Calling by name also proves that the method is registered under that name; the
            // ASSERT stops the walk if it is not.
            ASSERT_TRUE(r.script->call("TaskisCompleted"));
        }
        ASSERT_EQ(r.script->*status, static_cast<int32_t>(i + 1));
        // All children of the root are compared, not just the expected ones, so a task left on
        // from an earlier step fails too. The opening task is in none of the sets and must
        // therefore be hidden from status 1 on.
        for (fc::Transform* child : r.root->transform().children()) {
            const std::string& name = child->gameObject().name;
            EXPECT_EQ(child->gameObject().activeSelf(), shown[i].count(name) == 1)
                << "status " << i + 1 << ": " << name;
        }
    }
    // The closing task completes the level a second after it is shown, so 1.1 s is just enough.
    r.run(1.1);
    EXPECT_TRUE(r.shown("LevelCompletePanel"));
    EXPECT_EQ(r.completions(), 1u);
    ASSERT_TRUE(r.script->call("TaskisCompleted")); // past the last state: nothing
    // Waits as long as the first completion took, so that a second one started by the extra report
    // would have time to be recorded.
    r.run(1.1);
    EXPECT_EQ(r.completions(), 1u);
    // A task field left unfilled is logged as missing, so this also checks that the fill function
    // was thorough.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
}

// S is named explicitly at each use, which lets a captureless lambda convert to the plain function
// pointer expected here.
template <class S>
std::function<void()> chain(void (*fill)(StoryRig<S>&), int32_t S::*status, Shown shown) {
    // Captures by value because the callable runs long after chain has returned. The rig is made
    // inside it, so it lives for one case only and no two scenes exist side by side.
    return [=] {
        StoryRig<S> r;
        fill(r);
        walk(r, status, shown);
    };
}

} // namespace

TEST(StoryMissions, every_script_runs_its_chain_status_by_status_to_the_level_complete) {
    using M1 = M_Mission_1;
    using M2 = M_Mission_2;
    using M3 = M_Mission_3;
    using M4 = M_Mission_4;
    using M5 = M_Mission_5;
    using M6 = M_Mission_6;
    using M7 = M_Mission_7;
    using M8 = M_Mission_8;
    using M9 = M_Mission_9;
    // Each entry pairs the script's name with a chain: which fields to fill, which member holds
    // the status, and the tasks shown at each status.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"M_Mission_1", chain<M1>(
                            [](StoryRig<M1>& r) {
                                r.give(&M1::missionStart, "missionStart");
                                r.give(&M1::cutScene, "cutScene");
                                r.give(&M1::killGangsters, "killGangsters");
                                r.give(&M1::missionEnd, "missionEnd");
                                // The script moves the hero to newPos when the fight starts.
                                // Pointing it at the hero himself keeps him in place here; the
                                // briefing test uses a separate object to see the move.
                                r.script->newPos = r.hero->handle();
                            },
                            &M1::status, {{"cutScene"}, {"killGangsters"}, {"missionEnd"}})},
        {"M_Mission_2",
         chain<M2>(
             [](StoryRig<M2>& r) {
                 // The opening task's field is called start in this script and missionStart in the
                 // others.
                 r.give(&M2::start, "start");
                 r.give(&M2::startCutScene, "startCutScene");
                 r.give(&M2::destroyCar, "destroyCar");
                 r.give(&M2::missionEnd, "missionEnd");
             },
             &M2::missionStatus, {{"startCutScene"}, {"destroyCar"}, {"missionEnd"}})},
        {"M_Mission_3",
         chain<M3>(
             [](StoryRig<M3>& r) {
                 r.give(&M3::missionStart, "missionStart");
                 r.give(&M3::simpleCutScene, "simpleCutScene");
                 // The enemies are already standing during the cut scene, so killEnemys is in the
                 // first two sets and the report between them only hides the cut scene.
                 r.give(&M3::killEnemys, "killEnemys");
                 r.give(&M3::missionComplete, "missionComplete");
             },
             &M3::mission3Status,
             {{"simpleCutScene", "killEnemys"}, {"killEnemys"}, {"missionComplete"}})},
        {"M_Mission_4", chain<M4>(
                            [](StoryRig<M4>& r) {
                                r.give(&M4::missionStart, "missionStart");
                                r.give(&M4::startCutScene, "startCutScene");
                                // All three bombs are visible during the cut scene; the first
                                // report leaves bomb 1 alone, and each later one swaps it for the
                                // next.
                                r.give(&M4::diffuseBomb1, "diffuseBomb1");
                                r.give(&M4::diffuseBomb2, "diffuseBomb2");
                                r.give(&M4::diffuseBomb3, "diffuseBomb3");
                                r.give(&M4::endMission, "endMission");
                            },
                            &M4::mission4Status,
                            {{"startCutScene", "diffuseBomb1", "diffuseBomb2", "diffuseBomb3"},
                             {"diffuseBomb1"},
                             {"diffuseBomb2"},
                             {"diffuseBomb3"},
                             {"endMission"}})},
        {"M_Mission_5",
         chain<M5>(
             [](StoryRig<M5>& r) {
                 r.give(&M5::missionStart, "missionStart");
                 r.give(&M5::startCutScene, "startCutScene");
                 r.give(&M5::killEnemies, "killEnemies");
                 r.give(&M5::endMission, "endMission");
             },
             &M5::mission5Status, {{"startCutScene"}, {"killEnemies"}, {"endMission"}})},
        {"M_Mission_6", chain<M6>(
                            [](StoryRig<M6>& r) {
                                r.give(&M6::missionStart, "missionStart");
                                r.give(&M6::simpleCutScene, "simpleCutScene");
                                r.give(&M6::killEnemy, "killEnemy");
                                r.give(&M6::killEnemy2, "killEnemy2");
                                r.give(&M6::killEnemy3, "killEnemy3");
                                // The end cut scene stays on behind the closing task, so statuses
                                // 5 and 6 both list it.
                                r.give(&M6::endCutScene, "endCutScene");
                                r.give(&M6::missionComplete, "missionComplete");
                            },
                            &M6::mission6Status,
                            {{"simpleCutScene"},
                             {"killEnemy"},
                             {"killEnemy2"},
                             {"killEnemy3"},
                             {"endCutScene"},
                             {"endCutScene", "missionComplete"}})},
        {"M_Mission_7",
         chain<M7>(
             [](StoryRig<M7>& r) {
                 r.give(&M7::missionStart, "missionStart");
                 r.give(&M7::simpleCutScene, "simpleCutScene");
                 r.give(&M7::goToPoint, "goToPoint");
                 // The chase is not hidden by the last step either, so it is expected beside
                 // missionComplete at status 4.
                 r.give(&M7::carChase, "carChase");
                 r.give(&M7::missionComplete, "missionComplete");
             },
             &M7::mission7Status,
             {{"simpleCutScene"}, {"goToPoint"}, {"carChase"}, {"carChase", "missionComplete"}})},
        {"M_Mission_8", chain<M8>(
                            [](StoryRig<M8>& r) {
                                r.give(&M8::missionStart, "missionStart");
                                r.give(&M8::conversationCutScene, "conversationCutScene");
                                r.give(&M8::killEnemies, "killEnemies");
                                // getInCar is moved on by a plain report here; the car hook that
                                // normally does it has its own test below.
                                r.give(&M8::getInCar, "getInCar");
                                r.give(&M8::reachDestination, "reachDestination");
                                r.give(&M8::missionComplete, "missionComplete");
                            },
                            &M8::mission8Status,
                            {{"conversationCutScene"},
                             {"killEnemies"},
                             {"getInCar"},
                             {"reachDestination"},
                             {"missionComplete"}})},
        {"M_Mission_9", chain<M9>(
                            [](StoryRig<M9>& r) {
                                // There is no cut scene in this one: the opening leads straight to
                                // the fight, and one report takes status 1 to the end at 2.
                                r.give(&M9::missionStart, "missionStart");
                                r.give(&M9::killZombie, "killZombie");
                                r.give(&M9::endMission, "endMission");
                            },
                            &M9::mission9Status, {{"killZombie"}, {"endMission"}})},
    };
    for (const auto& [name, run] : cases) {
        // The checks sit in the shared walk, so without the trace a failure would not say which
        // script it came from.
        SCOPED_TRACE(name);
        run();
    }
}

TEST(StoryMissions,
     mission_1_types_its_briefing_over_the_cut_scene_then_fights_under_the_fight_camera) {
    StoryRig<M_Mission_1> r;
    r.give(&M_Mission_1::missionStart, "missionStart");
    r.give(&M_Mission_1::cutScene, "cutScene");
    r.give(&M_Mission_1::killGangsters, "killGangsters");
    r.give(&M_Mission_1::missionEnd, "missionEnd");
    // Replaces the 1000 s from give, so that the cut scene ends through its own timer in this
    // test.
    r.script->cutScene->time = 6;
    r.script->killGangsters->enemiesToKill = 2;
    // Placed away from the hero, so that his arrival at x 3 and z 7 can only come from the script.
    fc::GameObject* pose = r.engine->createObject("newPos");
    pose->transform().setPosition(fc::Vec3(3, 0, 7));
    r.script->newPos = pose->handle();
    fc::GameObject* fx = r.engine->createObject("hitEffects");
    // Starts hidden to make it visible that the opening turns it on.
    fx->setActive(false);
    r.script->hitEffects = fx->handle();

    r.start();
    EXPECT_EQ(r.script->status, 1) << "the opening completes in the first frame";
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(r.shown("cutScenePanal"));
    EXPECT_FALSE(r.shown("MainPanel"));
    EXPECT_FALSE(r.shown("crossHair"));
    const std::string full = M_Mission_1::kBriefing;
    // A reference, not a copy: the later checks read the text as it stands at that moment.
    const std::string& typed = r.ui->cutSceneDescription->text;
    // Halfway through the 5 s of typing about half the letters are there. The bounds of one third
    // and two thirds leave room for frame rounding, and the prefix check proves that the letters
    // come in order.
    r.run(2.5);
    EXPECT_GT(typed.size(), full.size() / 3);
    EXPECT_LT(typed.size(), full.size() * 2 / 3) << "typed letter by letter over 5 s";
    EXPECT_EQ(full.compare(0, typed.size(), typed), 0);
    // 5.1 s in all, just past the end of the typing but still short of the cut scene's 6 s.
    r.run(2.6);
    EXPECT_EQ(typed, full);
    EXPECT_EQ(r.script->status, 1) << "the cut scene still runs";

    // Brings the total to 7.6 s, just past the 7.5 s at which the cut scene reports.
    r.run(2.5); // its 6 s and the 1.5 s report delay
    ASSERT_EQ(r.script->status, 2);
    EXPECT_FLOAT_EQ(r.hero->transform().position().x, 3);
    EXPECT_FLOAT_EQ(r.hero->transform().position().z, 7);
    EXPECT_TRUE(r.hero->getComponent<ThirdPersonController>()->isFightingStarted);
    EXPECT_FALSE(r.shown("cutScenePanal"));
    for (const char* shown : {"MainPanel", "heroJoyStick", "AttackButton", "counterBtn"})
        EXPECT_TRUE(r.shown(shown)) << shown;
    r.run(0.5);
    EXPECT_EQ(r.liveRig(), r.ui->FightCamera.get()) << "the fight camera is live";

    // Two kills meet the enemiesToKill set above. The fight reports 4 s after the last one needed,
    // hence the 4.1 s.
    r.hub->EnemyIsKilled();
    r.hub->EnemyIsKilled();
    r.run(4.1);
    EXPECT_EQ(r.script->status, 3);
    r.run(0.2);
    EXPECT_EQ(r.liveRig(), r.ui->thirdPersonCamera.get());
    // With the 0.2 s above, more than the second that the closing task takes.
    r.run(1);
    EXPECT_EQ(r.completions(), 1u);
}

TEST(StoryMissions,
     mission_4_bombs_answer_the_bomb_button_one_at_a_time_and_the_building_is_off_limits) {
    // The fields are filled as in the chain test, but here the bomb button sends the reports
    // instead of the test.
    StoryRig<M_Mission_4> r;
    r.give(&M_Mission_4::missionStart, "missionStart");
    r.give(&M_Mission_4::startCutScene, "startCutScene");
    r.give(&M_Mission_4::diffuseBomb1, "diffuseBomb1");
    r.give(&M_Mission_4::diffuseBomb2, "diffuseBomb2");
    r.give(&M_Mission_4::diffuseBomb3, "diffuseBomb3");
    r.give(&M_Mission_4::endMission, "endMission");
    fc::GameObject* building = r.engine->createObject("Building");
    // Any layer but 0 would do; it lets the check after start see that the script has reset it.
    building->setLayer(9);
    r.script->building = building->handle();
    r.start();
    EXPECT_EQ(building->tag, "Finish");
    EXPECT_EQ(building->layer(), 0);
    r.script->TaskisCompleted(); // the cut scene ends
    const char* bombs[] = {"diffuseBomb1", "diffuseBomb2", "diffuseBomb3"};
    // The cut scene's end brought status 2. Each round finds only its own bomb on and then clicks
    // once, so three clicks lead over 3 and 4 to 5, the closing task.
    for (int current = 0; current < 3; ++current) {
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(r.on(bombs[b]), b == current) << "bomb " << current + 1 << " current";
        r.ui->OnClickBombDiffue(); // reaches the script as the running mission
    }
    EXPECT_EQ(r.script->mission4Status, 5);
    EXPECT_TRUE(r.on("endMission"));
}

TEST(StoryMissions, mission_6_hides_the_hero_for_its_end_cut_scene_and_completes_without_it) {
    StoryRig<M_Mission_6> r;
    r.give(&M_Mission_6::missionStart, "missionStart");
    r.give(&M_Mission_6::simpleCutScene, "simpleCutScene");
    r.give(&M_Mission_6::killEnemy, "killEnemy");
    r.give(&M_Mission_6::killEnemy2, "killEnemy2");
    r.give(&M_Mission_6::killEnemy3, "killEnemy3");
    r.give(&M_Mission_6::endCutScene, "endCutScene");
    r.give(&M_Mission_6::missionComplete, "missionComplete");
    // Short enough to end by itself; the first cut scene keeps its long time and is ended by a
    // report.
    r.script->endCutScene->time = 2;
    r.start();
    // Three reports lead from status 1 to 4, the third fight; the next one opens the end cut scene
    // at 5.
    for (int report = 0; report < 3; ++report)
        r.script->TaskisCompleted();
    EXPECT_TRUE(r.hero->activeSelf()) << "still there for the third fight";
    r.script->TaskisCompleted();
    EXPECT_FALSE(r.hero->activeSelf());
    EXPECT_TRUE(r.on("endCutScene"));
    // 2 s of cut scene, 1.5 s until its report and 1 s for the closing task make 4.5 s, so 4.6 s
    // is enough. The chain has to finish although the hero's object is off.
    r.run(4.6); // the end cut scene reports 3.5 s on, then the end's second
    EXPECT_TRUE(r.shown("LevelCompletePanel"));
    EXPECT_FALSE(r.hero->activeSelf());
}

TEST(StoryMissions,
     mission_8_fight_opens_under_the_plane_camera_though_the_fight_camera_came_first) {
    // The last two tasks are left out because this test stops at status 3, where getInCar is
    // shown.
    StoryRig<M_Mission_8> r;
    r.give(&M_Mission_8::missionStart, "missionStart");
    r.give(&M_Mission_8::conversationCutScene, "conversationCutScene");
    r.give(&M_Mission_8::killEnemies, "killEnemies");
    r.give(&M_Mission_8::getInCar, "getInCar");
    r.start();
    r.script->TaskisCompleted();
    ASSERT_EQ(r.script->mission8Status, 2);
    // Gives the camera brain some frames to settle on a rig before it is asked for the live one.
    r.run(0.5);
    EXPECT_EQ(r.liveRig(), r.ui->planeCamera.get());
    EXPECT_TRUE(r.shown("airPlane"));
    EXPECT_TRUE(r.shown("PlaneJumpBtn"));
    EXPECT_FALSE(r.shown("EyeFireButton"));
    EXPECT_TRUE(r.on("killEnemies"));
    // Winning the fight moves the status to 3, which must both hide the plane and give the view
    // back to the third person camera.
    r.script->TaskisCompleted(); // the fight is won
    r.run(0.5);
    EXPECT_EQ(r.liveRig(), r.ui->thirdPersonCamera.get());
    EXPECT_FALSE(r.shown("airPlane"));
}

TEST(StoryMissions, entering_a_car_completes_the_step_that_waits_for_one) {
    // Mission 8 waits for its mission car only, mission 7's point for any car.
    struct Case {
        // Chooses the script: mission 8 when true, mission 7 when false.
        bool mission8;
        bool missionCar;
        // The status the script is put into before the hero enters the car.
        int32_t status;
        bool completes;
    };
    // Mission 8 moves from 3 to 4 with its own car but stays at 3 with another, and at 2 its car
    // does nothing yet. Mission 7 moves from 2 to 3 with an ordinary car and no longer reacts at
    // 3.
    for (const Case& c :
         {Case{true, true, 3, true}, Case{true, false, 3, false}, Case{true, true, 2, false},
          Case{false, false, 2, true}, Case{false, true, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "mission " << (c.mission8 ? 8 : 7) << " status "
                                        << c.status << " mission car " << c.missionCar);
        // Generic because the two rigs are different types. The status comes in as a reference to
        // the script's own field, so the final check sees what the car changed.
        auto enter = [&](auto& r, int32_t& status) {
            r.start();
            // Set directly instead of walking there. No tasks are given either, so the missing
            // ones are logged, and this test does not look at the errors.
            status = c.status;
            fc::GameObject* car = r.engine->createObject("Car");
            auto* helper = car->template addComponent<CarHelper>();
            helper->isMissionCar = c.missionCar;
            // The helper is given the hero's controller by hand, since the car is made from an
            // empty object.
            helper->controller = r.hero->template getComponent<ThirdPersonController>()
                                     ->template handleAs<ThirdPersonController>();
            helper->GetInCar();
            EXPECT_EQ(status, c.status + (c.completes ? 1 : 0));
        };
        if (c.mission8) {
            StoryRig<M_Mission_8> r;
            enter(r, r.script->mission8Status);
        } else {
            StoryRig<M_Mission_7> r;
            enter(r, r.script->mission7Status);
        }
    }
}

TEST(StoryMissions, a_missing_task_is_named_and_its_step_skipped) {
    // startCutScene is deliberately not given.
    StoryRig<M_Mission_2> r;
    r.give(&M_Mission_2::start, "start");
    r.give(&M_Mission_2::destroyCar, "destroyCar");
    r.give(&M_Mission_2::missionEnd, "missionEnd");
    r.start();
    EXPECT_TRUE(r.loggedError("M_Mission_2.startCutScene is missing"));
    // Skipping shows nothing for the step but does not advance the status: it stays at 1 until a
    // report moves it to 2 and shows destroyCar.
    EXPECT_EQ(r.script->missionStatus, 1);
    r.script->TaskisCompleted();
    EXPECT_TRUE(r.on("destroyCar")) << "the chain goes on past the gap";
}

TEST(StoryMissions, mission_10_waits_for_its_phone_call_and_then_plays_its_fields_in_order) {
    using M10 = M_Mission_10;
    StoryRig<M10> r;
    r.give(&M10::missionStart, "missionStart");
    r.give(&M10::simpleCutScene, "simpleCutScene");
    r.give(&M10::simpleCutScene2, "simpleCutScene2");
    r.give(&M10::simpleCutScene3, "simpleCutScene3");
    r.give(&M10::goToEnemyBase, "goToEnemyBase");
    r.give(&M10::destroyCars, "destroyCars");
    r.give(&M10::killEnemy, "killEnemy");
    r.give(&M10::killEnemy2, "killEnemy2");
    r.give(&M10::killEnemy3, "killEnemy3");
    r.give(&M10::goToBossLocation, "goToBossLocation");
    r.give(&M10::BossFight, "BossFight");
    r.give(&M10::missionComplete, "missionComplete");
    r.start();
    // This script does not leave its opening by itself, so an early report must be logged and
    // dropped, or the phone call would find the chain one step ahead.
    r.script->TaskisCompleted(); // a stray report before the call
    r.run(30);
    EXPECT_EQ(r.script->mission10Status, 1);
    EXPECT_TRUE(r.on("missionStart"));
    EXPECT_EQ(r.completions(), 0u) << "nothing completes by itself";
    EXPECT_TRUE(r.loggedError("before its phone call"));

    ASSERT_TRUE(r.script->call("StartPhoneCutScene"));
    // If it advanced or restarted the chain, the first round of the loop below would not find
    // simpleCutScene on.
    r.script->StartPhoneCutScene(); // a second call changes nothing
    EXPECT_FALSE(r.on("missionStart"));
    // The expected order of the fields after the call: eleven tasks, so ten reports lead from the
    // first to the last.
    const char* order[] = {"simpleCutScene", "simpleCutScene2", "simpleCutScene3",
                           "goToEnemyBase",  "destroyCars",     "killEnemy",
                           "killEnemy2",     "killEnemy3",      "goToBossLocation",
                           "BossFight",      "missionComplete"};
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_TRUE(r.on(order[i])) << order[i];
        // The first task has no predecessor in the list, and for the last one nothing is claimed
        // about whether BossFight is still shown.
        if (i > 0 && i + 1 < std::size(order)) {
            EXPECT_FALSE(r.on(order[i - 1])) << order[i - 1];
        }
        // No report follows the last task; it completes the level by its own timer, which the run
        // below waits for.
        if (i + 1 < std::size(order)) r.script->TaskisCompleted();
    }
    EXPECT_EQ(r.script->mission10Status, static_cast<int32_t>(Mission10Status::MissionComplete));
    r.run(1.1);
    EXPECT_EQ(r.completions(), 1u);
}
