// Armed gangsters of the traffic, in small scenes: turning hostile, striking, shooting, the
// damage rules, death and reuse, the chase around a wall, and the kit's own fighter.
#include "CombatFixture.h"

#include "app/Classes.h"
#include "combat/EnemyGun.h"
#include "combat/EnemyStates.h"
#include "content/characters/CharacterClips.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneFile.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/NpcDamageDealer.h"
#include "platform/kits/NpcFighter.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "world/DestructibleProp.h"

using fc::Vec3;

namespace {

// Gives the hero of the base fixture a physical body and builds armed traffic walkers. The base
// constructor has already run, so engine and heroObject are ready here. The gangster() below hides
// the base's function of the same name: its second argument chooses a shooter, not a health value.
class Armed : public combattest::Fight {
protected:
    Armed() {
        registerAllClasses(); // the bullet and body templates
        fc::addCharacterClips(engine);
        // The base hero has no collider. This capsule stands from y = 0 to 1.8, its centre at half
        // that height, and gives bullets and strike colliders something to touch; the frozen
        // rotation keeps it upright.
        heroObject->addComponent<fc::Rigidbody>()->constraints = fc::FreezeRotation;
        auto* capsule = heroObject->addComponent<fc::CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
    }

    fc::GameObject* part(fc::GameObject& owner, const char* name, const Vec3& at, bool active) {
        fc::GameObject* o = engine.createObject(name, &owner.transform());
        o->transform().setLocalPosition(at);
        o->setActive(active);
        return o;
    }
    fc::GameObject* damageCollider(fc::GameObject& owner, const char* name, const Vec3& at) {
        // Made inactive before its components are added, so the collider starts closed and hurts
        // nobody until a strike opens it.
        fc::GameObject* o = part(owner, name, at, false);
        o->setLayer(2);
        auto* s = o->addComponent<fc::SphereCollider>();
        s->radius = 0.45f;
        s->isTrigger = true;
        o->addComponent<fc::NpcDamageDealer>();
        return o;
    }

    // A gangster walking with the traffic, facing the hero at the origin.
    EnemyStates* gangster(const Vec3& at, bool shooter) {
        fc::GameObject* o = engine.createObject(shooter ? "Shooter" : "Fighter");
        o->tag = "Pedestrains";
        o->setLayer(13);
        o->transform().setPosition(at);
        // Looks from its position to the origin with the height left out: from {0, 0, 5} the
        // direction is {0, 0, -1}.
        o->transform().setRotation(fc::lookRotation(fc::normalizedOrZero(-Vec3{at.x, 0, at.z})));
        auto* rb = o->addComponent<fc::Rigidbody>();
        rb->mass = 70;
        // Kinematic and without gravity, so forces do not move the walker: its scripts place it.
        rb->isKinematic = true;
        rb->useGravity = false;
        rb->constraints = fc::FreezeRotation;
        auto* capsule = o->addComponent<fc::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        o->addComponent<fc::Animator>()->controller = "armed_enemy";
        o->addComponent<fc::TrafficAgent>()->kind = "person";
        o->addComponent<fc::TrafficWalker>();
        auto* prop = o->addComponent<DestructibleProp>();
        prop->person = true;
        // The body that a death leaves behind. The damage test looks for its clone by name.
        prop->objectToInstantiate = engine.templates().ref("people/man1Ragdoll");
        // The order of creation fixes the child indices that the tests use: 0 hand, 1 leg, 2
        // Firepoint, 3 to 5 the extras.
        fc::GameObject* hand = damageCollider(*o, "hand", {0.2f, 1.35f, 0.75f});
        fc::GameObject* leg = damageCollider(*o, "leg", {0, 0.7f, 0.85f});
        fc::GameObject* fire = part(*o, "Firepoint", {0.25f, 1.4f, 0.55f}, true);
        for (const char* extra : {"Bag", "Paper", "Phones"})
            part(*o, extra, {0, 1, 0}, true);
        auto* e = o->addComponent<EnemyStates>();
        // Exactly one of the two is set, so a fighter never shoots and a shooter never strikes.
        e->enemyProfile.canFight = !shooter;
        e->enemyProfile.canShoot = shooter;
        e->shootingDistance = 9;
        e->handColliders = {hand->handle()};
        e->legsCollides = {leg->handle()};
        // Only a shooter gets a gun. A fighter's gunE stays empty, so tests may read it only after
        // asking for a shooter.
        if (shooter) {
            auto* gun = o->addComponent<EnemyGun>();
            gun->Firepoint = fire->handle();
            gun->Bullet = engine.templates().ref("enemies/ArmedBullet");
            e->gunE = gun->handleAs<EnemyGun>();
        }
        return e;
    }
    int fightIndex(EnemyStates& e) { return e.anim.get()->getInteger("FightIndex"); }
};

TEST_F(Armed, AHitWalkerTurnsOnTheHeroAndStrikesAboutTwoSecondsLaterOnceASecond) {
    // Close enough to strike from where it stands, so no run towards the hero delays the first
    // blow; follow is still false at the end.
    EnemyStates* e = gangster({0, 0, 1.4f}, false);
    run(0.1f);
    fc::GameObject& o = e->gameObject();
    ASSERT_TRUE(e->pControl && e->tsTraffic);
    EXPECT_FALSE(e->isinitialized);

    e->DoDamge(55.0f); // a car's hit: the face's 20, whatever it says
    EXPECT_TRUE(e->isinitialized);
    EXPECT_EQ(e->health, 80);
    EXPECT_FALSE(e->pControl->enabled());
    EXPECT_FALSE(e->tsTraffic->enabled());
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(o.child(i)->activeSelf(), i == 2)
            << "child " << i; // 0, 1: colliders; 3-5: extras
    EXPECT_EQ(e->target.get(), heroObject);

    // Strikes: FightIndex 1 or 2 for 0.25 s, the first about 2 s after the hit, then once a
    // second.
    std::vector<float> starts;
    // Holds the previous frame's index. A strike is counted only where the index goes from 0 to
    // something else, so one lasting many frames gives a single start.
    int last = 0;
    float t = 0;
    for (; t < 5.5f; t += combattest::kFrame) {
        engine.frame(combattest::kFrame);
        const int now = fightIndex(*e);
        if (now != 0 && last == 0) starts.push_back(t);
        if (now != 0) {
            EXPECT_TRUE(now == 1 || now == 2);
            // Two frames of slack, 0.04 s, because the index is seen only once a frame at both
            // ends of the strike.
            EXPECT_LE(t - starts.back(), 0.25f + 2 * combattest::kFrame);
        }
        last = now;
    }
    // Starts near 2, 3, 4 and 5 s fit into the 5.5 s. Asserting keeps the lines below from reading
    // an empty list.
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 2, 0.1f);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1, 0.1f);
    EXPECT_TRUE(e->attacking);
    EXPECT_FALSE(e->follow);
}

TEST_F(Armed, DamageRulesCoolDownBulletsAndTheFiveHitDeath) {
    EnemyStates* e = gangster({0, 0, 5}, false);
    run(0.1f);
    // Only the first of these three calls counts, 100 to 90: the cool-down it sets turns away the
    // second hit and the bullet alike.
    e->DoDamge(10, 1, 0);
    e->DoDamge(10, 1, 0); // inside the 1 s cool-down
    e->DoDamageBullet(10, 1, 0);
    EXPECT_EQ(e->health, 90);
    run(1.05f);
    e->DoDamageBullet(10, 1, 0);
    e->DoDamageBullet(10, 1, 0); // a bullet sets no cool-down
    // Both bullets count, 90 to 70. Had the first one set a cool-down, this would read 80.
    EXPECT_EQ(e->health, 70);
    // The hero's bullet: a "Bullet"-tagged body reaching it.
    fc::GameObject* shot = engine.createObject("Bullet");
    shot->tag = "Bullet";
    shot->transform().setPosition(e->transform().position() + Vec3(0, 1, 0));
    shot->addComponent<fc::Rigidbody>()->useGravity = false;
    shot->addComponent<fc::SphereCollider>()->radius = 0.1f;
    run(0.05f);
    // Removed before the checks so that it cannot hit again. It took 25, from 70 to 45.
    engine.destroy(shot);
    EXPECT_EQ(e->health, 45);
    EXPECT_EQ(e->deadWay, 1);
    EXPECT_FALSE(e->canMoveAnim);

    // A fresh one: five face hits of 20 kill it; it leaves its body and goes back to the
    // traffic, reset and switched off.
    EnemyStates* f = gangster({3, 0, 5}, false);
    run(0.1f);
    // The hits come without a frame between them and all count, 5 times 20, so this form of the
    // call is not held back by the cool-down that the longer one sets.
    for (int i = 0; i < 5; ++i)
        f->DoDamge(0.0f);
    EXPECT_EQ(f->health, 0);
    EXPECT_EQ(f->deadWay, 0);
    // Health reads 0 directly after the last hit and 100 after these frames, because the death and
    // the reset for reuse happen in the update and not inside the call.
    run(0.05f);
    fc::GameObject& o = f->gameObject();
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(f->health, 100);
    EXPECT_FALSE(f->isDead || f->isinitialized || f->isInvicible);
    EXPECT_TRUE(f->pControl->enabled() && f->tsTraffic->enabled());
    // Starts at 2 because children 0 and 1 are the strike colliders, which are not among the parts
    // switched back on.
    for (size_t i = 2; i < 6; ++i)
        EXPECT_TRUE(o.child(i)->activeSelf()) << "child " << i;
    EXPECT_TRUE(engine.findObject("man1Ragdoll(Clone)")) << "no body left behind";
}

TEST_F(Armed, AKnockDownThatEmptiesHealthPostponesDeathBy1_2Seconds) {
    EnemyStates* e = gangster({0, 0, 5}, false);
    run(0.1f);
    // The hit takes all 100 at once. The two runs below enclose the delay of 1.2 s: still there at
    // 1.1 s, gone at 1.3 s.
    e->DoDamge(100, 2, 0);
    EXPECT_TRUE(e->delayInDead);
    EXPECT_FALSE(e->isinitialized) << "knocked down: the next hit starts it again";
    run(1.1f);
    EXPECT_TRUE(e->gameObject().activeSelf());
    run(0.2f);
    EXPECT_FALSE(e->gameObject().activeSelf());
}

TEST_F(Armed, AShooterOutOfRangeRunsAtRunSpeedWithoutFiringThenFiresEveryTwoSeconds) {
    // 10.5 m away, which is 1.5 m beyond its shooting distance of 9.
    EnemyStates* e = gangster({0, 0, 9 + 1 + 0.5f}, true);
    EnemyGun* gun = e->gunE.get();
    // Letting the gun's own wait pass before the hit leaves the range as the only reason for the
    // zero shots checked below.
    run(4); // the gun's first shot waits 4 s from its creation
    e->DoDamge(0.0f);
    run(0.1f);
    const float z0 = e->transform().position().z;
    run(0.2f);
    EXPECT_NEAR((z0 - e->transform().position().z) / 0.2f, e->runSpeed, 0.5f);
    EXPECT_TRUE(e->follow);
    EXPECT_EQ(gun->shots, 0);

    run(5.5f);
    EXPECT_LE(e->distance, e->shootingDistance);
    EXPECT_EQ(gun->shots, 3) << "it fired every 2 s once in range";
    // Its bullets reach the hero standing in the line of fire, 5 each.
    EXPECT_EQ(health->CurrentHealth, 100 - 5 * gun->shots);
}

TEST_F(Armed, AStrikeColliderHurtsTheHeroOncePerStrike) {
    EnemyStates* e = gangster({0, 0, 2}, false); // its leg out of the hero's reach
    run(0.1f);
    // Turns it hostile by hand and not through a hit, so it has its target but no damage or
    // cool-down of its own.
    e->Init();
    e->isinitialized = true;
    e->enemyProfile.canFight = false; // it stands still: the test strikes
    auto* hand = e->handColliders[0].get();
    hand->transform().setPosition({0, 1, 0}); // in the hero
    e->EnableHandDamage();
    run(0.5f);
    // The collider overlaps the hero for the whole half second, yet takes only 5: one strike hurts
    // once, however long the contact lasts.
    EXPECT_EQ(health->CurrentHealth, 95);
    e->EnableHandDamage(); // the next strike, the collider still open
    run(0.5f);
    EXPECT_EQ(health->CurrentHealth, 90);
    // Closing and opening the colliders also counts as a new strike, so the hero loses another 5,
    // from 90 to 85.
    e->CloseDamageColliders();
    e->OpenDamageColliders();
    run(0.5f);
    EXPECT_EQ(health->CurrentHealth, 85);
}

TEST_F(Armed, TheChaseGoesRoundAWallThroughItsGap) {
    // Navigation floor and a wall across z = 5 from x = -20 to 6, open at 6..20.
    auto navBox = [&](const char* name, const Vec3& at, const Vec3& size, fc::NavArea area) {
        // Returns the object so that the caller can add to it: the wall also gets a solid collider
        // of the same size, and so stops bodies as well as paths.
        fc::GameObject* o = engine.createObject(name);
        o->transform().setPosition(at);
        auto* g = o->addComponent<fc::NavGeometry>();
        g->size = size;
        g->area = static_cast<int32_t>(area);
        return o;
    };
    navBox("NavFloor", {0, -0.5f, 0}, {40, 1, 40}, fc::NavArea::Walkable);
    navBox("Wall", {-7, 1.5f, 5}, {26, 3, 1}, fc::NavArea::Obstacle)
        ->addComponent<fc::BoxCollider>()
        ->size = {26, 3, 1};
    // Beyond the wall, with the straight line to the hero running along x = 0 through its closed
    // part.
    EnemyStates* e = gangster({0, 0, 12}, false);
    run(0.1f);
    e->DoDamge(0.0f);
    float widest = 0;
    // Gives up after 500 frames, which is 10 s. The first five run whatever distance says, as it
    // may not have been worked out yet.
    for (int i = 0; i < 500 && (i < 5 || e->distance > EnemyStates::kStrikeRange + 0.1f); ++i) {
        run(combattest::kFrame);
        widest = std::max(widest, e->transform().position().x);
    }
    EXPECT_LE(e->distance, EnemyStates::kStrikeRange + 0.1f) << "it never reached the hero";
    // The wall ends at x = 6, so only a path through the gap can have gone wider than that.
    EXPECT_GT(widest, 6) << "it went through the wall, not round it";
}

TEST_F(Armed, TheKitFighterStrikesOnceASecondAndTheSniperShootsThroughDamagePlayer) {
    fc::GameObject* cop = engine.createObject("Officer");
    cop->transform().setPosition({0, 0, 6});
    cop->addComponent<fc::NpcAgent>();
    auto* f = cop->addComponent<fc::NpcFighter>();
    run(2.5f); // runs in at 4 m/s, then strikes at 1.5 m
    EXPECT_LE(f->distance, f->strikeRange);
    // From 6 m to 1.5 m at 4 m/s takes about 1.1 s, which leaves time for one strike or two by 2.5
    // s. The hero's health tells which: below 95 means that a second blow of 5 has landed.
    EXPECT_EQ(f->strikes, 1 + (health->CurrentHealth < 95 ? 1 : 0));
    const int before = health->CurrentHealth;
    run(2);
    EXPECT_EQ(health->CurrentHealth, before - 10);
    // Far more than the officer can bear. The strike count is read after it and must not change
    // during the next 2 s.
    cop->getComponent<fc::NpcAgent>()->Damage(500, fc::AgentTargetType::Npc, nullptr, 0, false);
    const int strikes = f->strikes;
    run(2);
    EXPECT_EQ(f->strikes, strikes) << "a dead officer fights no more";

    fc::GameObject* roof = engine.createObject("Sniper");
    roof->transform().setPosition({0, 0, 25});
    auto* s = roof->addComponent<fc::NpcFighter>();
    // A speed of 0 keeps it on its spot, 25 m away and inside its range of 40, so it can only
    // shoot.
    s->runSpeed = 0;
    s->fireRange = 40;
    s->bullet = engine.templates().ref("enemies/ArmedBullet");
    s->fireForce = 300; // 60 m/s for the 0.1 kg bullet
    const int hp = health->CurrentHealth;
    run(6.1f);
    EXPECT_EQ(s->shots, 3); // at 2, 4 and 6 s
    EXPECT_EQ(roof->transform().position(), Vec3(0, 0, 25));
    // At 60 m/s a bullet needs about 0.4 s for the 25 m. Those fired at 2 and 4 s have landed for
    // 5 each, while the one from 6 s has had only 0.1 s.
    EXPECT_EQ(health->CurrentHealth, hp - 10) << "two bullets arrived, the third is flying";
}

} // namespace
