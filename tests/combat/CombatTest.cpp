// The hero's side of a fight: choosing targets, the combo order, flights, the final blow,
// counters, strikes landing and taken, and the scene data combat indexes into.
#include "CombatFixture.h"

#include "audio/SoundManager.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <vector>

using combattest::Fight;
using fc::Vec3;

namespace {

// Attack is called five times in a row with no frame between the calls, so no flight or cooldown
// runs and the names depend on the calls alone. A second gangster stands by because the final-blow
// test further down shows that a lone enemy's attack is timed differently.
TEST_F(Fight, NormalAttacksFollowTheComboAndTheLastHitDrawsAtRandom) {
    EnemyScript* a = gangster({0, 0, 5}, 10);
    gangster({3, 0, 5}, 10);
    run(0.1f);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        combat->Attack(a, 5);
        seen.push_back(combat->lastAttack);
    }
    // Four different names come up before one returns: AirKick2, AirPunch, AirKick3, AirKick, and
    // then AirKick2 as the fifth.
    EXPECT_EQ(seen, (std::vector<std::string>{"AirKick2", "AirPunch", "AirKick3", "AirKick",
                                              "AirKick2"}));
    EXPECT_FLOAT_EQ(combat->attackCooldown, 0.7f);
}

TEST_F(Fight, AFarTargetIsDroppedAndTheHeroPunchesInPlace) {
    EnemyScript* far = gangster({0, 0, 30});
    run(0.1f);
    // The lock is set by hand so that AttackCheck begins with a target 30 units off and has
    // something to drop.
    combat->lockedTarget = far->handleAs<EnemyScript>();
    const Vec3 before = heroAt();
    combat->AttackCheck();
    EXPECT_EQ(combat->lastAttack, "GroundPunch");
    EXPECT_FALSE(combat->lockedTarget);
    // A second is long enough to show an unwanted flight: the next test has the hero cover 8 units
    // in 0.8 s.
    run(1);
    EXPECT_LT(glm::length(heroAt() - before), 0.05f);
}

TEST_F(Fight, AnAttackFliesTheHeroToJustShortOfItsTarget) {
    EnemyScript* e = gangster({0, 0, 8});
    run(0.1f);
    combat->AttackCheck();
    EXPECT_TRUE(combat->isAttackingEnemy);
    EXPECT_TRUE(hero->isFightingStarted);
    EXPECT_TRUE(e->isLockedTarget);
    run(0.8f);
    // Both positions are read after the flight, so the gap is measured between where the two stand
    // now and not from the 8 units at the start.
    EXPECT_NEAR(glm::length(heroAt() - e->transform().position()), CombatScript::kTargetGap, 0.1f);
    // The cooldown ends the attack; the chain pause and the acceleration ramp follow.
    run(0.3f);
    EXPECT_FALSE(combat->isAttackingEnemy);
    run(1);
    EXPECT_FLOAT_EQ(hero->acceleration, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

// HitEvent strikes lockedTarget, so the blows can land without any flight. No frame runs between
// the first hit and the checks, which means that the death, the kill count and the removal from
// both lists must all happen inside the call.
TEST_F(Fight, StrikesTakeHitsUntilTheEnemyDiesOnceAndLeavesTheLists) {
    punchEffects(10);
    EnemyScript* e = gangster({0, 0, 3});
    // This one is not hit. It is what remains in both lists, so a size of 1 shows that the dead
    // enemy alone was removed.
    gangster({4, 0, 3});
    run(0.1f);
    combat->lockedTarget = e->handleAs<EnemyScript>();
    // The gangster starts with 3 health, so three hits take it 3, 2, 1, 0 and the fourth one below
    // finds a body.
    for (int hit = 0; hit < 3; ++hit)
        combat->HitEvent();
    EXPECT_EQ(e->health, 0);
    combat->HitEvent(); // a body is not killed twice
    EXPECT_TRUE(e->isDead);
    EXPECT_FALSE(e->enabled());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(manager->allEnemiesList.size(), 1u);
    EXPECT_EQ(manager->enemyList.size(), 1u);
    ASSERT_TRUE(combat->punchParticle);
    EXPECT_GT(combat->punchParticle->plays, 0);
}

TEST_F(Fight, TheFinalBlowRunsTwoRealSecondsAndLeavesAPauseAlone) {
    for (const bool pauseDuringBlow : {false, true}) {
        SCOPED_TRACE(pauseDuringBlow ? "paused" : "not paused");
        // The camera starts switched off, and combat is expected to switch it on when the last
        // enemy is attacked and off again when the blow is over.
        fc::GameObject* camera = engine.createObject("lastHitCamera");
        camera->setActive(false);
        combat->lastHitCamera = camera->handle();
        EnemyScript* last = gangster({0, 0, 5}, 1);
        run(0.1f);
        combat->AttackCheck();
        EXPECT_TRUE(camera->activeSelf());
        // The field still reads the normal 0.7 although this attack lasts longer, so its value
        // does not tell how long a final blow takes.
        EXPECT_FLOAT_EQ(combat->attackCooldown, 0.7f);
        run(1.2f); // a normal cooldown would be over; the last hit's 1.5 s is not
        EXPECT_TRUE(combat->isAttackingEnemy);
        // The scale is set to 0 while the blow is running. The camera must still go off on time,
        // so its two seconds cannot be counted in scaled time, and the end of the blow must not
        // put the scale back to 1.
        if (pauseDuringBlow) engine.time().timeScale = 0;
        // 1.2 s and 1.0 s make 2.2 s since the attack, just past the two seconds.
        run(1.0f);
        EXPECT_FALSE(camera->activeSelf()) << "2 s of real time have passed";
        run(2);
        EXPECT_FLOAT_EQ(engine.time().timeScale, pauseDuringBlow ? 0.0f : 1.0f);
        EXPECT_FALSE(hero->isFightingStarted);
        // The paused pass leaves the scale at 0, so it is restored before the enemy is removed and
        // the remaining steps are given three seconds to finish.
        engine.time().timeScale = 1;
        engine.destroy(&last->gameObject());
        run(3);
    }
}

TEST_F(Fight, DefenceCountersAStepInDodgingFirstOnlyWhenClose) {
    struct Case {
        float distance;
        bool dodges;
    } cases[] = {{1.5f, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The counter of the previous case moved the hero toward his enemy. He goes back to the
        // origin because the distances in the table are measured from there.
        heroObject->transform().setPosition({0, 0, 0});
        EnemyScript* e = gangster({0, 0, c.distance}, 5);
        run(0.1f);
        // The step-in is started directly, without waiting for the group loop to choose this
        // enemy.
        e->PrepareAttack(true);
        combat->CounterCheck();
        EXPECT_FALSE(e->isPreparingAttack) << "the countered enemy drops its attack";
        EXPECT_EQ(combat->isCountering, c.dodges);
        EXPECT_EQ(combat->isAttackingEnemy, !c.dodges);
        // At 1.5 units the dodge comes first, and the attack has taken over by 0.25 s later. At 5
        // units the attack flag is already up when CounterCheck returns.
        if (c.dodges) {
            run(0.25f);
            EXPECT_FALSE(combat->isCountering);
            EXPECT_TRUE(combat->isAttackingEnemy);
        }
        run(2);
        engine.destroy(&e->gameObject());
        run(0.1f);
    }
}

TEST_F(Fight, AnEnemyStrikeHurtsOnlyWhileTheHeroNeitherAttacksNorCounters) {
    EnemyScript* e = gangster({0, 0, 1.5f});
    run(0.1f);
    const int full = health->CurrentHealth;
    // The two flags are raised by hand, one at a time, so each is shown to stop the damage without
    // help from the other.
    combat->isAttackingEnemy = true;
    e->HitEvent();
    combat->isAttackingEnemy = false;
    combat->isCountering = true;
    e->HitEvent();
    combat->isCountering = false;
    EXPECT_EQ(health->CurrentHealth, full);
    e->HitEvent();
    EXPECT_EQ(health->CurrentHealth, full - 5);
    // The strike does not touch the acceleration in the same call. It is still 1 here, below 0.5
    // after 0.6 s and back at 1 after 1.3 s.
    EXPECT_FLOAT_EQ(hero->acceleration, 1);
    run(0.6f); // the hold, then the acceleration ramp from 0
    EXPECT_LT(hero->acceleration, 0.5f);
    run(0.7f);
    EXPECT_FLOAT_EQ(hero->acceleration, 1);
}

TEST_F(Fight, AStrikeOnTheHeroInACarHurtsWithoutTheFlinchThatWouldUnseatHim) {
    // Hit can be entered from any state, so a trigger fired while he is seated would pull the hero
    // out of CarSit. No transition leads out of CarSit on GetIn.
    fc::AnimLibrary::of(engine).addControllerJson("seat", nlohmann::json::parse(R"({
        "parameters": [{"name": "GetIn", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
        "layers": [{"name": "Base", "default": "Idle",
          "states": [{"name": "Idle"}, {"name": "CarSit"}, {"name": "Hit"}],
          "transitions": [
            {"from": "Idle", "to": "CarSit", "duration": 0, "conditions": [{"parameter": "GetIn"}]},
            {"from": "Any", "to": "Hit", "duration": 0, "conditions": [{"parameter": "Hit"}]}]}]})"));
    auto* anim = heroObject->addComponent<fc::Animator>();
    anim->controller = "seat";
    EnemyScript* e = gangster({0, 0, 1.5f});
    run(0.1f);
    const int full = health->CurrentHealth;
    anim->setBool("GetIn", true); // the first step into the car: not yet isInVehical
    run(0.1f);
    e->HitEvent();
    run(0.1f);
    EXPECT_TRUE(anim->isInState("CarSit"));
    EXPECT_EQ(health->CurrentHealth, full - 5);
    // No frame runs between clearing GetIn and the strike, so the animator is still in CarSit.
    // That the flinch now comes shows that it depends on the parameter and not on the state.
    anim->setBool("GetIn", false); // out again: a strike flinches
    e->HitEvent();
    run(0.1f);
    EXPECT_TRUE(anim->isInState("Hit"));
}

TEST_F(Fight, SteeringPicksTheEnemyAheadWithinTheCastOnly) {
    struct Case {
        float ahead;
        bool found;
    } cases[] = {{8, true}, {14, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        EnemyScript* e = gangster({0, 0, c.ahead});
        // The stick is held forward for 0.1 s and then released, so the detector has to keep the
        // enemy it found after the steering ends.
        engine.input().setAxis("MoveVertical", 1);
        run(0.1f);
        engine.input().setAxis("MoveVertical", 0);
        EXPECT_EQ(detector->CurrentTarget() == e, c.found);
        // The target is cleared before its enemy is destroyed, so the next case starts without
        // one.
        detector->SetCurrentTarget(nullptr);
        engine.destroy(&e->gameObject());
        run(0.1f);
    }
}

TEST_F(Fight, TooFewEffectsOrClipsSkipTheirStepWithAnError) {
    // The capture is opened first, so errors logged while the effects and clips are being set up
    // are caught as well.
    fc::LogCapture log;
    punchEffects(3);
    auto* sm = engine.createObject("SoundManager")->addComponent<SoundManager>();
    sm->PunchSoundEffects.resize(2);
    sm->hitSoundEffects.clear();
    EnemyScript* e = gangster({0, 0, 3}, 1000);
    run(0.1f);
    combat->lockedTarget = e->handleAs<EnemyScript>();
    for (int i = 0; i < 40; ++i)
        combat->HitEvent();
    // Each of the forty hits still costs one health, 1000 - 40 = 960: a missing effect or clip
    // skips its own step and not the damage. The high health keeps the enemy alive throughout.
    EXPECT_EQ(e->health, 960);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "fewer than ten"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "no punch effect"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "hitSoundEffects has no clip"));
}

} // namespace
