// The gangsters' side: the group loop, the step-in, strike and retreat, blocks, rage, and
// an enemy that leaves the scene without dying.
#include "CombatFixture.h"

#include "combat/EnemyProjectile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <set>

using combattest::Fight;
using fc::Vec3;

namespace {

// The first half watches two gangsters for twenty seconds. The second removes one of them and
// counts how often the other is sent in alone.
TEST_F(Fight, TheGroupLoopAlternatesAndSendsTheLastOneEveryTime) {
    EnemyScript* a = gangster({-3, 0, 3});
    EnemyScript* b = gangster({3, 0, 3});
    std::vector<EnemyScript*> sent;
    auto watch = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / combattest::kFrame); ++i) {
            engine.frame(combattest::kFrame);
            for (EnemyScript* e : {a, b})
                if (e && e->isPreparingAttack && (sent.empty() || sent.back() != e)) {
                    sent.push_back(e);
                    e->HitEvent(); // the strike frame ends its attack
                }
        }
    };
    watch(20);
    // Two gangsters must have changed places at least three times in twenty seconds, which makes
    // four entries.
    ASSERT_GE(sent.size(), 4u);
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_NE(sent[i], sent[i - 1]) << "attack " << i;

    engine.destroy(&b->gameObject());
    // The object behind b is destroyed, so the pointer is cleared to keep the watch lambda, which
    // holds b by reference, from reading it.
    b = nullptr;
    run(0.1f);
    int attacksOfA = 0;
    for (int i = 0; i < static_cast<int>(20 / combattest::kFrame); ++i) {
        // The flag is sampled before the frame, so an attack is counted once, on the frame where
        // it starts, however many frames it lasts.
        const bool was = a->isPreparingAttack;
        engine.frame(combattest::kFrame);
        if (!was && a->isPreparingAttack) ++attacksOfA;
        // Once the enemy stands still with no direction left, it gets its strike frame by hand.
        // That ends the attack and lets the loop send it in again.
        if (a->isPreparingAttack && !a->isMoving && a->moveDirection == Vec3(0)) a->HitEvent();
    }
    EXPECT_GE(attacksOfA, 2);
}

// A plane opening hides the hero while the fight's gangsters come on: they find him when
// he is back.
TEST_F(Fight, AFighterSwitchedOnWhileTheHeroIsHiddenFindsHimWhenHeIsBack) {
    // The hero is switched off before the gangster exists, so the enemy starts up without being
    // able to find him.
    heroObject->setActive(false);
    EnemyScript* e = gangster({0, 0, 6});
    run(0.5f);
    EXPECT_FALSE(e->IsValide());
    heroObject->setActive(true);
    run(0.1f);
    EXPECT_TRUE(e->IsValide()) << "the hero 6 units away is in reach";
}

TEST_F(Fight, AFighterStepsInStrikesAndBacksOffPastFourUnits) {
    EnemyScript* e = gangster({0, 0, 6});
    run(0.1f);
    manager->stopAllSequences(); // the test sends it in itself
    // The direction has not turned forward when SetAttack returns. The enemy is under way by 0.25
    // s later.
    e->SetAttack();
    EXPECT_TRUE(e->isPreparingAttack);
    EXPECT_NE(e->moveDirection, Vec3(0, 0, 1));
    run(0.25f);
    EXPECT_TRUE(e->isMoving);
    // The enemy stands at z = 6 and the hero at 0, so coming closer means moving along world -z.
    // The direction nevertheless reads +z, because it is relative to the way the enemy faces.
    EXPECT_EQ(e->moveDirection, Vec3(0, 0, 1));
    // 1.2 s at that speed would cover 6 units, so there is time to spare and the enemy must have
    // stopped by itself.
    run(1.2f); // 5 units a second closes the 4 units to the strike reach
    EXPECT_FALSE(e->isMoving);
    EXPECT_LT(glm::length(e->transform().position() - heroAt()), EnemyScript::kStrikeReach + 1);
    e->HitEvent();
    // The retreat is not immediate: it has not begun 1.3 s after this call and has begun by 1.5 s.
    e->SetRetreat();
    run(1.3f);
    EXPECT_FALSE(e->isRetreating);
    run(0.2f);
    EXPECT_TRUE(e->isRetreating);
    // Three seconds are enough to back out beyond kRetreatUntil, after which the enemy stops
    // retreating and waits for its next turn.
    run(3);
    EXPECT_FALSE(e->isRetreating);
    EXPECT_TRUE(e->isWaiting);
    EXPECT_GT(glm::length(e->transform().position() - heroAt()), EnemyScript::kRetreatUntil);
}

TEST_F(Fight, AnEnemyComingInWhileTheHeroAttacksDropsItsAttack) {
    EnemyScript* e = gangster({0, 0, 3});
    run(0.1f);
    manager->stopAllSequences();
    // The flag is raised by hand and stays up for the whole second, so the enemy meets an
    // attacking hero whenever it arrives.
    combat->isAttackingEnemy = true;
    const int full = health->CurrentHealth;
    e->SetAttack();
    run(1);
    EXPECT_FALSE(e->isPreparingAttack);
    EXPECT_EQ(health->CurrentHealth, full);
}

// Each call to SetHeroIsAttacking rolls the guard anew, so one enemy can serve for all the rolls.
// Rate 1 blocks every time, rate 2 about half the time, and zero or a negative rate not at all.
TEST_F(Fight, BlockRateDecidesTheGuardRollAndZeroNeverBlocks) {
    struct Case {
        // At rate 2 the mean of 200 rolls is 100 with a standard deviation of about 7. The bounds
        // 60 and 140 lie more than five deviations out, so chance will hardly ever fail the test.
        int rate;
        int minBlocks, maxBlocks; // of 200 rolls
    } cases[] = {{0, 0, 0}, {-3, 0, 0}, {1, 200, 200}, {2, 60, 140}};
    EnemyScript* e = gangster({0, 0, 3});
    run(0.1f);
    for (const Case& c : cases) {
        e->blockRate = c.rate;
        int blocks = 0;
        for (int i = 0; i < 200; ++i) {
            e->SetHeroIsAttacking();
            blocks += e->isBlocking;
        }
        EXPECT_GE(blocks, c.minBlocks) << "rate " << c.rate;
        EXPECT_LE(blocks, c.maxBlocks) << "rate " << c.rate;
    }
}

// The event handlers are called directly, with the enemy itself as the one aimed at. The first hit
// uses up the guard and leaves health at 3; the second goes through, takes it to 2, stuns the
// enemy and releases the lock.
TEST_F(Fight, ABlockEatsOneHitAndAHitThatDoesNotKillBringsRageAtRateOne) {
    EnemyScript* e = gangster({0, 0, 3});
    run(0.1f);
    // With the group loop stopped, the isPreparingAttack seen at the end has to come from the rage
    // and not from an ordinary turn.
    manager->stopAllSequences();
    e->blockRate = 1;
    e->rageRate = 1;
    e->OnPlayerTrajectory(e); // the hero flies at it: it guards
    EXPECT_TRUE(e->isBlocking);
    EXPECT_TRUE(e->isLockedTarget);
    e->OnPlayerHit(e);
    EXPECT_FALSE(e->isBlocking);
    EXPECT_EQ(e->health, 3);
    e->OnPlayerHit(e);
    EXPECT_EQ(e->health, 2);
    EXPECT_TRUE(e->isStunned);
    EXPECT_FALSE(e->isLockedTarget);
    // The rage starts about two seconds after the hit: not yet at 1.9 s, but by 2.1 s.
    run(1.9f);
    EXPECT_FALSE(e->isRageAttacking);
    run(0.2f);
    EXPECT_TRUE(e->isRageAttacking);
    EXPECT_TRUE(e->isPreparingAttack);
}

TEST_F(Fight, AnEnemyDestroyedWithoutDyingLeavesTheListsAndTheHerosEvents) {
    EnemyScript* gone = gangster({-2, 0, 3});
    EnemyScript* stays = gangster({2, 0, 3});
    run(0.1f);
    // Each gangster listens once to the hero's hit event, which makes two listeners.
    EXPECT_EQ(combat->OnHit.ListenerCount(), 2u);
    // The enemy about to go is also made the detector's target, so that reference has to be let go
    // along with the lists and listeners.
    detector->SetCurrentTarget(gone);
    engine.destroy(&gone->gameObject());
    run(0.1f);
    EXPECT_EQ(manager->AliveEnemyCount(), 1);
    EXPECT_EQ(manager->allEnemiesList.size(), 1u);
    EXPECT_EQ(manager->enemyList.size(), 1u);
    EXPECT_EQ(detector->CurrentTarget(), nullptr);
    EXPECT_EQ(combat->OnHit.ListenerCount(), 1u);
    EXPECT_EQ(combat->OnTrajectory.ListenerCount(), 1u);
    EXPECT_EQ(combat->OnCounterAttack.ListenerCount(), 1u);
    // The event is raised after the removal to show that the remaining listener still works: the
    // survivor goes from 3 health to 2.
    combat->OnHit.Invoke(stays);
    EXPECT_EQ(stays->health, 2);
    EXPECT_EQ(kills, 0) << "leaving is not a kill";
}

TEST_F(Fight, TheLoopEndsWithTheLastEnemyAndALaterOneStartsItAgain) {
    EnemyScript* e = gangster({0, 0, 3}, 1);
    run(0.1f);
    EXPECT_TRUE(manager->isAiRunning);
    // A single hit kills, because this gangster was made with 1 health.
    e->OnPlayerHit(e);
    EXPECT_EQ(kills, 1);
    run(3);
    EXPECT_FALSE(manager->isAiRunning);
    EnemyScript* next = gangster({0, 0, 4});
    run(0.1f);
    EXPECT_TRUE(manager->isAiRunning);
    run(2);
    // Any of the three signs will do, since after two seconds the newcomer may be preparing,
    // moving or otherwise no longer waiting.
    EXPECT_TRUE(next->isPreparingAttack || next->isMoving || !next->isWaiting);
}

} // namespace

namespace {

// A shooter's throw, as its template builds it: a light body with a trigger sphere.
fc::GameObject* thrown(fc::Engine& engine, const Vec3& at, const Vec3& velocity) {
    // Without gravity the ball keeps the height and velocity it was given. The engine owns the
    // object and the projectile ends its own life, so callers keep a handle and not the pointer.
    fc::GameObject* o = engine.createObject("EnemyProjectile");
    o->setLayer(2);
    o->transform().setPosition(at);
    auto* body = o->addComponent<fc::Rigidbody>();
    body->mass = 1;
    body->useGravity = false;
    auto* ball = o->addComponent<fc::SphereCollider>();
    ball->radius = 0.2f;
    ball->isTrigger = true;
    o->addComponent<EnemyProjectile>();
    // One frame passes before the velocity is set, so the new components are already taking part
    // in the engine's frames when the throw starts.
    engine.frame(combattest::kFrame);
    body->setVelocity(velocity);
    return o;
}

TEST_F(Fight, AThrowThatReachesTheHeroStrikesAndOneThatMissesIsGoneAfterThreeSeconds) {
    // The capsule is 1.8 high and centred at 0.9, so it reaches from the ground to 1.8 and a throw
    // at height 1 meets it.
    auto* capsule = heroObject->addComponent<fc::CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    run(0.1f);
    const int full = health->CurrentHealth;
    // From 4 units away at 20 units a second the ball arrives in about 0.2 s, well inside the half
    // second allowed.
    const fc::Handle<fc::GameObject> hit = thrown(engine, {0, 1, 4}, {0, 0, -20})->handle();
    run(0.5f);
    EXPECT_EQ(health->CurrentHealth, full - 5);
    EXPECT_FALSE(hit) << "spent on the hero";

    // This one starts at z = 4 and flies away from the hero, so nothing but its lifetime can end
    // it. It is still there at 2.8 s and gone by 3.1 s.
    const fc::Handle<fc::GameObject> miss = thrown(engine, {0, 1, 4}, {0, 0, 20})->handle();
    run(2.8f);
    EXPECT_TRUE(miss);
    run(0.3f);
    EXPECT_FALSE(miss);
    EXPECT_EQ(health->CurrentHealth, full - 5);
}

} // namespace
