// The task types on the small set-up scene: each runs in a chain of our own test script
// (opening, the task, the end), so a report shows as the script's status moving on.
#include "MissionRig.h"

#include "missions/Bomb.h"
#include "missions/BriefcaseCutSceneControl.h"
#include "missions/CollectCoins.h"
#include "missions/M_DestroyCars.h"
#include "missions/M_EvadeArea.h"
#include "missions/M_FollowCycle.h"
#include "missions/M_GoToPoint.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"
#include "missions/M_SniperMission.h"
#include "missions/M_StopMotorBike.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "state/LevelsData.h"

#include <gtest/gtest.h>

namespace {

// Checks each task type by how it moves a script: chainWith puts the task between an opening and a
// step that only waits, so status 1 means the task is running and 2 means it has reported. Fields
// are set between building the chain and start, because the tasks begin in the first frame. Delays
// are bracketed by a run that ends just before the due time and one that ends just after. Kills go
// through the hub shared by the scene, not through a particular enemy. The last test needs no
// mission script and works on the level data instead.
fc::Handle<fc::GameObject> ref(fc::GameObject* o) {
    return o ? o->handle() : fc::Handle<fc::GameObject>();
}

// Opening, then `T`, then a following step that only waits: a report from the task moves the
// status from 1 to 2.
template <class T>
T* chainWith(MissionRig& r, const std::string& name = "Task") {
    // The tasks are created in the order in which the chain plays them.
    r.task<M_MissionStart>("Start")->startPoint = ref(r.hero);
    T* t = r.task<T>(name);
    r.task<M_GoToPoint>("After");
    return t;
}

// Takes the base rig, so it works with or without a mission script. No enemy object is touched: a
// test that needs a body gone hides it itself.
void kill(SetupRig& r, int times = 1) {
    for (int i = 0; i < times; ++i)
        r.hub->EnemyIsKilled();
}

} // namespace

TEST(KillTask, completes_once_four_seconds_after_the_count_counting_every_kill) {
    MissionRig r;
    auto* fight = chainWith<M_KillEnemy>(r);
    fight->enemiesToKill = 3;
    fc::GameObject* enemy = r.engine->createObject("Gangster");
    // Hidden first, so that the check after start proves that the task showed it.
    enemy->setActive(false);
    fight->allEnemies = {ref(enemy)};
    r.start();
    EXPECT_TRUE(enemy->activeSelf()) << "Init shows the fighters";
    EXPECT_FALSE(fight->taskStarted);
    // The fight counts as started about one second after it is shown.
    r.run(1.05);
    EXPECT_TRUE(fight->taskStarted);
    kill(r, 3); // kills anywhere in the scene count
    EXPECT_TRUE(fight->taskCompleted);
    // It comes while the report is pending, so it raises the count to 4 but must not start another
    // wait.
    kill(r); // a fourth before the report: no second one
    // With the next run this brackets the 4 s delay: still status 1 at 3.9 s, status 2 at 4.1 s.
    r.run(3.9);
    EXPECT_EQ(r.script->status, 1);
    r.run(0.2);
    EXPECT_EQ(r.script->status, 2);
    // Longer than the 4 s delay, so a second report from the fourth kill would have arrived by
    // now.
    r.run(5);
    EXPECT_EQ(r.script->reports, 2) << "opening and fight, once each";
    EXPECT_EQ(fight->currentEnemyKilled, 4);
    // The step is over and its object hidden, so the count has to stay at 4.
    kill(r); // hidden by the script: unsubscribed
    EXPECT_EQ(fight->currentEnemyKilled, 4);
}

TEST(KillTask, one_fighter_runs_away_unless_none_is_left_standing) {
    // The first pass leaves B standing; the second takes B away too, so there is nobody to run.
    for (bool lastOneDies : {false, true}) {
        MissionRig r;
        auto* fight = chainWith<M_KillEnemy>(r);
        // More than the single kill made here, so the fight does not end during the test.
        fight->enemiesToKill = 5;
        fight->isOneEnemyRunAway = true;
        fc::GameObject* a = r.engine->createObject("A");
        fc::GameObject* b = r.engine->createObject("B");
        // An unusual spot, so the runner's position shows whose place it took.
        b->transform().setPosition({7, 0, 3});
        fight->allEnemies = {ref(a), ref(b)};
        fc::GameObject* runner = r.engine->createObject("Runner");
        runner->setActive(false);
        fight->runAwayTarget = ref(runner);
        r.start();
        kill(r);
        a->setActive(false); // A's body is gone
        // Both fighters were still up at the moment of the kill. That no runner appears in this
        // pass shows that the choice is made later, when the delay of about 2 s ends.
        if (lastOneDies) b->setActive(false);
        r.run(2.1);
        EXPECT_EQ(runner->activeSelf(), !lastOneDies);
        EXPECT_EQ(fight->isOneEnemyRan, !lastOneDies);
        if (!lastOneDies) {
            // The runner replaces the fighter: B is hidden and the runner stands where B stood.
            EXPECT_FALSE(b->activeSelf());
            EXPECT_LT(glm::length(runner->transform().position() - fc::Vec3(7, 0, 3)), 1e-4f);
        }
        // Finding nobody to run is a normal outcome and must not be logged.
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    }
}

TEST(KillCountingTasks, sniper_reports_once_and_destroy_cars_at_its_count) {
    {
        // The inner scopes end the first rig before the second is built, as two cannot share the
        // single screen.
        MissionRig r;
        auto* sniper = chainWith<M_SniperMission>(r);
        sniper->numberOfEnemiesToKill = 2;
        r.start();
        sniper->Init(); // a second start must not count each kill twice
        kill(r);
        EXPECT_EQ(r.script->status, 1);
        // Unlike the fight, this task reports at the second kill itself, with no delay to wait
        // for.
        kill(r);
        EXPECT_EQ(r.script->status, 2);
        sniper->gameObject().setActive(true); // a scene that shows it again
        // Shown again after its report, the task must not count on: the number stays at 2 and the
        // status does not reach 3.
        kill(r, 3);
        EXPECT_EQ(r.script->status, 2) << "the sniper task reports once";
        EXPECT_EQ(sniper->numberOfEnemiesKilled, 2);
    }
    {
        MissionRig r;
        auto* cars = chainWith<M_DestroyCars>(r);
        cars->carsToDestroy = 2;
        r.start();
        // A destroyed car arrives as the same kill event as an enemy, so the same helper serves.
        kill(r);
        EXPECT_EQ(r.script->status, 1);
        kill(r);
        EXPECT_EQ(r.script->status, 2);
        EXPECT_EQ(cars->destroyedCars, 2);
    }
}

// Walks the hero through the distance bands. At 20 the ride goes on at throttle 0.3 and the
// counter rests at 15; at 10 the ride stops, a warning shows and the counter runs down; at 40
// another warning shows; back at 20 everything is reset.
TEST(FollowTasks, the_warning_tracks_the_distance_to_the_target) {
    MissionRig r;
    r.task<M_MissionStart>("Start")->startPoint = ref(r.hero);
    auto* follow = r.task<M_FollowCycle>("Follow");
    fc::GameObject* target = r.engine->createObject("Cycle");
    auto* ride = target->addComponent<fc::CarController>();
    fc::GameObject* panel = r.engine->createObject("warnPlayer");
    panel->setActive(false);
    // Only the panel is handed to the task, which finds the two texts beneath it: this one
    // receives the words, the next one the seconds left.
    auto* say = r.engine->createObject("Say", &panel->transform())->addComponent<fc::Text>();
    auto* count = r.engine->createObject("Count", &panel->transform())->addComponent<fc::Text>();
    fc::GameObject* hero = r.engine->createObject("Chaser");
    follow->target = ref(target);
    follow->hero = ref(hero);
    follow->controls = ride->handleAs<fc::CarController>();
    follow->warnPlayer = ref(panel);
    r.start();
    // The target stays at the origin, so d is the distance between the two.
    auto at = [&](float d, double seconds) {
        hero->transform().setPosition({d, 0, 0});
        r.run(seconds);
    };
    at(20, 0.5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(follow->counter, 15);
    EXPECT_FLOAT_EQ(ride->throttleInput, 0.3f);
    // Two seconds too close take the counter from 15 to about 13, which the panel shows as a whole
    // number.
    at(10, 2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(say->text, "Target is Getting Suspicous keep your distance.");
    EXPECT_NEAR(follow->counter, 13, 0.05);
    EXPECT_EQ(count->text, "13");
    EXPECT_FLOAT_EQ(ride->throttleInput, 0);
    at(34, 0.5); // between 33 and 35 the words stay
    EXPECT_EQ(say->text, "Target is Getting Suspicous keep your distance.");
    // Close and far warnings share one countdown: 13 s here on top of the 2 s before use up the
    // 15, and the display must not fall below 0.
    at(40, 13);
    EXPECT_EQ(say->text, "Target is Getting Away keep Close to Target.");
    EXPECT_EQ(count->text, "0") << "the count ends at 0";
    at(20, 0.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(follow->counter, 15);
}

TEST(FollowTasks, the_stop_task_warns_only_beyond_35) {
    MissionRig r;
    r.task<M_MissionStart>("Start")->startPoint = ref(r.hero);
    auto* stop = r.task<M_StopMotorBike>("Stop");
    r.task<M_GoToPoint>("After");
    fc::GameObject* target = r.engine->createObject("Bike");
    fc::GameObject* panel = r.engine->createObject("warnPlayer");
    panel->setActive(false);
    auto* say = r.engine->createObject("Say", &panel->transform())->addComponent<fc::Text>();
    // Never read here, but it gives the panel the same two texts as in the follow test.
    r.engine->createObject("Count", &panel->transform())->addComponent<fc::Text>();
    fc::GameObject* hero = r.engine->createObject("Chaser");
    stop->target = ref(target);
    stop->hero = ref(hero);
    stop->warnPlayer = ref(panel);
    r.start();
    // 34 and 36 lie on either side of the limit of 35.
    hero->transform().setPosition({34, 0, 0});
    r.run(0.5);
    EXPECT_FALSE(panel->activeSelf());
    hero->transform().setPosition({36, 0, 0});
    r.run(0.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(say->text, "Target is Getting Away Take Him Down");
    // Called directly; the report comes at once and moves the chain on.
    stop->CompleteTask();
    EXPECT_EQ(r.script->status, 2);
}

TEST(EvadeTask, reports_once_when_the_task_object_leaves_the_radius) {
    MissionRig r;
    auto* evade = chainWith<M_EvadeArea>(r);
    fc::GameObject* center = r.engine->createObject("Center");
    evade->center = ref(center);
    evade->radius = 50;
    r.start();
    // The distance is measured from the task's own object to the center, so the test moves that
    // object: 49 is inside the radius of 50, 51 is outside.
    evade->transform().setPosition({49, 0, 0});
    r.run(0.1);
    EXPECT_EQ(r.script->status, 1);
    EXPECT_FALSE(evade->areaIsEvaded);
    evade->transform().setPosition({51, 0, 0});
    // A single frame is enough, as leaving the area is reported without a delay.
    r.frame();
    EXPECT_TRUE(evade->areaIsEvaded);
    EXPECT_EQ(r.script->status, 2);
}

TEST(CutSceneTask, restarts_its_rig_then_fades_and_reports_once) {
    // The first pass lets the timer end the cut scene, the second lets a dialogue do it early.
    for (bool dialogueEndsIt : {false, true}) {
        MissionRig r;
        auto* cut = chainWith<M_SimpleCutScene>(r);
        fc::GameObject* rig = r.engine->createObject("CutSceneRig");
        cut->cam = ref(rig);
        cut->time = 6;
        r.start();
        EXPECT_TRUE(rig->activeSelf());
        if (dialogueEndsIt) {
            r.run(2);
            cut->EndCutSceneByDialogue();
            cut->EndCutSceneByDialogue(); // finished and then skipped: still once
            // The report comes 1.5 s after the end, whichever way it was ended: not yet at 1.45 s,
            // done at 1.55 s.
            r.run(1.45);
            EXPECT_EQ(r.script->status, 1);
            r.run(0.1);
            EXPECT_EQ(r.script->status, 2);
            // The timed end would have reported at 7.5 s. The test is at about 9.5 s after this,
            // so a timer still alive would have been counted.
            r.run(6); // the timed end was dropped
        } else {
            // 6 s of cut scene and 1.5 s of fade make 7.5 s, bracketed by 7.45 and 7.55.
            r.run(7.45);
            EXPECT_EQ(r.script->status, 1);
            r.run(0.1);
            EXPECT_EQ(r.script->status, 2);
            cut->EndCutSceneByDialogue(); // a dialogue that ends after the fade
            // Longer than the fade, so a second report from the late call would show.
            r.run(2);
        }
        EXPECT_EQ(r.script->reports, 2);
        EXPECT_TRUE(cut->taskCompleted);
    }
    MissionRig r;
    chainWith<M_SimpleCutScene>(r, "NoCam")->time = 0.5f;
    r.start();
    // 0.5 s and the 1.5 s fade are over after 2 s; the missing rig is logged but does not hold up
    // the chain.
    r.run(2.1);
    EXPECT_EQ(r.script->status, 2) << "a cut scene without its rig still ends";
    EXPECT_TRUE(r.loggedError("NoCam: M_SimpleCutScene.cam is missing"));
}

// The briefcase hand-over of an end scene: inside a mission cut scene its end ends that cut
// scene (once, the timed end dropped); on its own it reports to the root's script.
TEST(CutSceneTask, a_briefcase_hand_over_inside_it_ends_it_once) {
    {
        MissionRig r;
        auto* cut = chainWith<M_SimpleCutScene>(r);
        cut->cam = ref(r.engine->createObject("CutSceneRig"));
        cut->time = 8;
        auto* handOver = r.task<BriefcaseCutSceneControl>("Briefcase", &cut->gameObject());
        // It is a child of the cut scene and no step of the chain, so the script does not show it
        // and the test has to.
        handOver->gameObject().setActive(true);
        r.start();
        r.run(2);
        handOver->UpdateTask();
        // Just past the 1.5 s fade that starts when the hand-over ends the cut scene.
        r.run(1.6);
        EXPECT_EQ(r.script->status, 2);
        // Well past 9.5 s, when the timed end would have reported.
        r.run(8);
        EXPECT_EQ(r.script->reports, 2) << "the opening and the cut scene, once";
    }
    MissionRig loose; // one rig at a time: the screen is a single instance
    chainWith<M_GoToPoint>(loose);
    auto* own = loose.task<BriefcaseCutSceneControl>("Briefcase");
    loose.start();
    loose.run(0.5);
    ASSERT_EQ(loose.script->status, 1);
    // With no cut scene above it there is no fade either, so the status moves at once.
    own->UpdateTask();
    EXPECT_EQ(loose.script->status, 2) << "reported to the root";
}

TEST(GoToPointTask, moves_and_shows_its_checkpoint) {
    MissionRig r;
    auto* go = chainWith<M_GoToPoint>(r);
    fc::GameObject* cp = r.engine->createObject("CheckPoint", &r.root->transform());
    cp->setActive(false);
    fc::GameObject* spot = r.engine->createObject("Spot");
    spot->transform().setPosition({30, 0, 12});
    go->moveCheckPoint = true;
    go->checkPoint = ref(cp);
    go->checkPointPos = ref(spot);
    r.start();
    // The checkpoint is moved at the start but shown only about a second later, so it is never
    // seen at its old place.
    EXPECT_LT(glm::length(cp->transform().position() - fc::Vec3(30, 0, 12)), 1e-4f);
    EXPECT_FALSE(cp->activeSelf());
    r.run(1.05);
    EXPECT_TRUE(cp->activeSelf());
}

TEST(BombTask, ice_below_zero_defuses_and_the_scene_defuse_takes_two_seconds) {
    MissionRig r;
    r.task<M_MissionStart>("Start")->startPoint = ref(r.hero);
    // Each bomb hangs under its own waiting step, and its report moves the chain on: status 1 is
    // the first bomb, 2 the second, 3 the step after.
    auto* group = r.task<M_GoToPoint>("Bomb1Task");
    auto* bomb = r.task<Bomb>("Bomb", &group->gameObject());
    bomb->bombHealth = 5;
    bomb->gameObject().setActive(true);
    auto* group2 = r.task<M_GoToPoint>("Bomb2Task");
    auto* bomb2 = r.task<Bomb>("Bomb2", &group2->gameObject());
    bomb2->gameObject().setActive(true);
    r.task<M_GoToPoint>("After");
    r.start();
    // Health 5 minus 5 leaves 0, which is not yet below zero; one more point makes it -1 and
    // defuses the bomb.
    bomb->OnBombDamage(5);
    EXPECT_FALSE(bomb->isDead) << "exactly 0 is still alive";
    EXPECT_EQ(r.script->status, 1);
    bomb->OnBombDamage(1);
    EXPECT_TRUE(bomb->isDead);
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    EXPECT_EQ(r.script->status, 2);
    // The missing prefab is only logged; hiding the bomb and reporting happen all the same.
    EXPECT_TRUE(r.loggedError("Bomb: Bomb.icePrefab is missing"));
    // A second report here would move the status on to 3.
    bomb->OnBombDamage(9); // dead: ignored
    EXPECT_EQ(r.script->status, 2);
    bomb2->StartDiffuseBomb();
    // Not done at 1.9 s, done at 2.1 s.
    r.run(1.9);
    EXPECT_EQ(r.script->status, 2);
    r.run(0.2);
    EXPECT_EQ(r.script->status, 3);
}

TEST(CoinCollector, checkpoints_advance_and_one_left_starts_the_main_part) {
    SetupRig r;
    r.career(2);
    std::vector<fc::GameObject*> cps;
    fc::GameObject* real = nullptr;
    // The level data must be filled before build, which sets up the level from it.
    r.levelData(2, [&](LevelsData& d) {
        for (int i = 0; i < 3; ++i) {
            cps.push_back(r.engine->createObject("CP" + std::to_string(i)));
            cps.back()->tag = "CheckPoint";
            cps.back()->addComponent<fc::BoxCollider>()->isTrigger = true;
            d.CheckPoints.push_back(cps.back()->handle());
        }
        real = r.engine->createObject("missionReal");
        real->setActive(false);
        d.missionReal = real->handle();
    });
    r.build();
    fc::GameObject* car = r.obj("HoverBoard");
    auto* coins = car->addComponent<CollectCoins>();
    // Set before the first frame, in which the collector takes its total of 3 from the level's
    // checkpoints.
    r.lm->car = car->handle();
    r.frame();
    ASSERT_EQ(coins->TotalCheckPoints, 3);
    const int cash = r.lm->CashCollected;
    fc::GameObject* coin = r.engine->createObject("Coin");
    coin->tag = "Coin";
    // The trigger is called directly, so no object has to be driven through the coin and physics
    // plays no part.
    coins->onTriggerEnter(*coin->addComponent<fc::BoxCollider>());
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(r.lm->CashCollected, cash + 50);

    // The first of three is passed: it is hidden, the next one is shown, and two are left, so the
    // main part stays off.
    coins->onTriggerEnter(*cps[0]->getComponent<fc::BoxCollider>());
    EXPECT_EQ(coins->CurrentCheckPoint, 1);
    EXPECT_FALSE(cps[0]->activeSelf());
    EXPECT_TRUE(cps[1]->activeSelf());
    EXPECT_FALSE(real->activeSelf());
    coins->onTriggerEnter(*cps[1]->getComponent<fc::BoxCollider>());
    EXPECT_EQ(coins->CurrentCheckPoint, 2);
    EXPECT_TRUE(cps[2]->activeSelf());
    EXPECT_TRUE(real->activeSelf()) << "one left: the level's main part starts";
}
