// The other things that break: fracturing objects hit by bodies and bullets, burning people,
// landmark buildings, wrecks, mission cars, cars that smoke, self-removal and the blood
// trigger, in small scenes.
#include "WorldFixture.h"

#include "level/IMission.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "world/CarDamage.h"
#include "world/CarHealthManager.h"
#include "world/CutSceneDeath.h"
#include "world/DestroyBuilding.h"
#include "world/DestroyHuman.h"
#include "world/DestroyObject.h"
#include "world/DestructibleObject.h"
#include "world/DestructibleProp.h"
#include "world/TriggerBlood.h"
#include "world/VehicalExplosion.h"

namespace {

// Counts what a mission is told (typed).
class NamedProbe : public fc::Component, public IMission {
    // It implements IMission next to fc::Component, so it can stand on a mission object and take
    // the report as a real mission would.
    FC_COMPONENT(NamedProbe, fc::Component)
public:
    int tasks = 0;
    void TaskisCompleted() override { ++tasks; }
};
void NamedProbe::describe(fc::ClassBuilder<NamedProbe>& c) {
    c.op("TaskisCompleted", &NamedProbe::TaskisCompleted);
}

// Counts the death poses a blood trigger asks of a cut-scene body.
class DeathProbe : public fc::Component, public CutSceneDeath {
    // Placed on the hero below, it stands in for the cut-scene body and records the request
    // without playing a pose.
    FC_COMPONENT(DeathProbe, fc::Component)
public:
    int deaths = 0;
    void HeroDead() override { ++deaths; }
};
void DeathProbe::describe(fc::ClassBuilder<DeathProbe>&) {}

using Breakables = WorldFixture;

// A kiosk on the ground and a 1 t body sliding into it; rule: the other body's own speed
// must be above 5 m/s.
TEST_F(Breakables, AFracturingObjectBreaksOnlyAboveFiveMetresASecond) {
    // The speeds lie on either side of the limit of 5. Both cars touch the kiosk, so the slow case
    // shows a hit that is refused and not one that is missed.
    struct Case {
        float speed;
        bool shatters;
    } cases[] = {{4, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        fc::GameObject* kiosk = engine.createObject("Kiosk");
        kiosk->transform().setPosition({0, 1, 0});
        kiosk->addComponent<fc::BoxCollider>()->size = {2, 2, 2};
        auto* glass = kiosk->addComponent<DestructibleObject>();
        // A broken kiosk is freed during the run, so the raw pointer may not be used afterwards.
        // The handle turns null instead and can be asked safely.
        const fc::Handle<fc::GameObject> kioskHandle = kiosk->handle();
        glass->FracturedObject = codeTemplate({"Shards"});
        glass->PositionOffset = {0, 0.5f, 0};
        glass->TimeToDestroy = 1;
        fc::GameObject* car = engine.createObject("Car");
        // The car's front face starts at -1.8 + 0.5 = -1.3 and the kiosk's near face is at -1, a
        // gap of 0.3. At 4 m/s it closes in 0.075 s and at 6 m/s in 0.05 s, so 0.4 s is ample for
        // both.
        car->transform().setPosition({0, 1, -1.8f});
        car->addComponent<fc::BoxCollider>()->size = {1, 1, 1};
        auto* body = car->addComponent<fc::Rigidbody>();
        body->mass = 1000;
        // There is no ground in this scene; without gravity the car slides straight at the kiosk.
        body->useGravity = false;
        run(kFrame);
        body->setVelocity({0, 0, c.speed});
        run(0.4f);
        // The component goes with its kiosk, so IsFractured is read only in the case where the
        // kiosk survives.
        if (!c.shatters) {
            EXPECT_FALSE(glass->IsFractured);
        }
        EXPECT_EQ(!kioskHandle.get(), c.shatters) << "removed 0.1 s after the break";
        EXPECT_EQ(objectsNamed("Shards(Clone)"), c.shatters ? 1 : 0);
        if (c.shatters) {
            // The kiosk stood at height 1, and PositionOffset adds 0.5.
            EXPECT_EQ(engine.findObject("Shards(Clone)")->transform().position(),
                      fc::Vec3(0, 1.5f, 0));
            // The break came about 0.05 s into the first run, so by now some 1.35 s have passed
            // and the pieces' one second is over.
            run(1);
            EXPECT_EQ(objectsNamed("Shards(Clone)"), 0) << "the pieces go after TimeToDestroy";
        } else {
            // In the other case the kiosk has already removed itself.
            engine.destroy(kiosk);
        }
        engine.destroy(car);
        // One more frame completes the removals, so the next case starts without an old car in the
        // way.
        run(kFrame);
    }
}

TEST_F(Breakables, ABulletBreaksAFracturingObjectAndAMissingTemplateOnlyWarns) {
    fc::GameObject* crates = engine.createObject("Crates");
    crates->addComponent<fc::BoxCollider>()->size = {2, 2, 2};
    auto* stack = crates->addComponent<DestructibleObject>();
    fc::GameObject* bullet = engine.createObject("Bullet");
    bullet->tag = "Bullet";
    // The bullet waits outside the crates' box and is then moved in, so the overlap begins during
    // the run.
    bullet->transform().setPosition({0, 0, -5});
    bullet->addComponent<fc::SphereCollider>()->isTrigger = true;
    bullet->addComponent<fc::Rigidbody>()->isKinematic = true;
    run(kFrame);
    // The capture starts after the setup, so the error count covers just the hit without a
    // template.
    fc::LogCapture log;
    bullet->transform().setPosition({0, 0, 0});
    run(0.1f);
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "There is no 'Fractured Object' linked in Crates"));
    EXPECT_FALSE(crates->isBeingDestroyed()) << "not removed without pieces";
    // Taken while the crates still exist; after the next hit the pointer would dangle.
    const fc::Handle<fc::GameObject> cratesHandle = crates->handle();
    EXPECT_EQ(log.errorCount(), 0);

    stack->FracturedObject = codeTemplate({"Planks"});
    // The bullet is still inside the crates. It has to leave and come back for the same pair to
    // give a new entry.
    bullet->transform().setPosition({0, 0, -5});
    run(0.1f);
    bullet->transform().setPosition({0, 0, 0});
    run(0.2f);
    EXPECT_FALSE(cratesHandle.get());
    EXPECT_EQ(objectsNamed("Planks(Clone)"), 1);
}

TEST_F(Breakables, ABurningPersonIsReplacedOnceAndCountsAKill) {
    auto* level = engine.createObject("LevelManager")->addComponent<LevelManager>();
    run(kFrame);
    fc::GameObject* person = engine.createObject("Walker");
    person->transform().setPosition({2, 0, 3});
    auto* human = person->addComponent<DestroyHuman>();
    human->FiredBody = codeTemplate({"FiredBody"});
    // Compared with a stored start value, so the test does not depend on what the counter holds at
    // the beginning.
    const int32_t killed = level->TotalEnemiesKilled;
    human->FireHuman();
    // Called again in the same frame, when the person is marked for removal but still there.
    // Without a guard this would leave a second burning body and count two kills.
    human->FireHuman();
    ASSERT_NE(human->FiredBodyInstance.get(), nullptr);
    EXPECT_EQ(human->FiredBodyInstance->transform().position(), fc::Vec3(2, 0, 3));
    EXPECT_EQ(level->TotalEnemiesKilled, killed + 1);
    // No frame has run since the calls, so the person pointer is still valid here.
    EXPECT_TRUE(person->isBeingDestroyed());
    EXPECT_EQ(objectsNamed("FiredBody(Clone)"), 1);
}

TEST_F(Breakables, ARocketBurnsThenBlowsUpThenChars) {
    fc::GameObject* tower = engine.createObject("Landmark");
    auto* mesh = tower->addComponent<fc::MeshRenderer>();
    auto* building = tower->addComponent<DestroyBuilding>();
    fc::GameObject* fire = engine.createObject("fire", &tower->transform());
    fc::GameObject* blast = engine.createObject("blast", &tower->transform());
    fire->setActive(false);
    blast->setActive(false);
    building->fire = fire->handle();
    building->blast = blast->handle();
    building->destroyMaterial.color = {0.1f, 0.1f, 0.1f, 1};
    // The checks that follow sit just before and just after each change. In running time, the fire
    // starts between 0.18 and 0.22 s and the blast between 6.18 and 6.24 s.
    building->DestroyNow();
    run(0.18f);
    EXPECT_FALSE(fire->activeSelf());
    run(0.04f);
    EXPECT_TRUE(fire->activeSelf());
    run(5.96f);
    EXPECT_FALSE(blast->activeSelf());
    run(0.06f);
    EXPECT_TRUE(blast->activeSelf());
    // The running time is now 8.40 s and the next check is at 8.46 s, so the charred material has
    // to arrive between the two, about 2.2 s after the blast.
    run(2.16f);
    EXPECT_NE(mesh->material().color, building->destroyMaterial.color);
    run(0.06f);
    EXPECT_EQ(mesh->material().color, building->destroyMaterial.color);
    EXPECT_FALSE(tower->isBeingDestroyed()) << "the building stays";
}

TEST_F(Breakables, AWreckBlowsItsPartsApartAfterAQuarterSecond) {
    fc::GameObject* wreck = engine.createObject("Wreck");
    std::vector<fc::Rigidbody*> parts;
    // The tyres sit on either side of the wreck's centre, so a blast from the middle must drive
    // them in opposite directions along x.
    for (float x : {-1.0f, 1.0f}) {
        fc::GameObject* tyre = engine.createObject("Tyre", &wreck->transform());
        tyre->transform().setLocalPosition({x, 0.5f, 0});
        tyre->addComponent<fc::SphereCollider>();
        parts.push_back(tyre->addComponent<fc::Rigidbody>());
        // Without gravity the parts keep a speed of exactly zero until the blast, which the first
        // check needs.
        parts.back()->useGravity = false;
    }
    auto* blast = wreck->addComponent<VehicalExplosion>();
    // At 0.2 s the tyres have been collected but not yet pushed; the next run ends at 0.3 s, past
    // the quarter second.
    run(0.2f);
    EXPECT_EQ(blast->allTyres.size(), 2u);
    EXPECT_EQ(glm::length(parts[0]->velocity()), 0);
    run(0.1f);
    EXPECT_LT(parts[0]->velocity().x, 0);
    EXPECT_GT(parts[1]->velocity().x, 0);
}

TEST_F(Breakables, AMissionCarCountsHitsTwoSecondsApartAndReportsOnce) {
    fc::GameObject* mission = engine.createObject("Mission");
    auto* probe = mission->addComponent<NamedProbe>();
    // The car hangs under the mission object, whose probe receives the report.
    fc::GameObject* carObj = engine.createObject("GangsterCar", &mission->transform());
    auto* car = carObj->addComponent<CarDamage>();
    // The hits fall at 0, 0.4, 0.8 and 1.2 s, all inside the first one's 2 s.
    for (int i = 0; i < 4; ++i) { // four hits within 2 s count once
        car->DoDamge(1);
        run(0.4f);
    }
    EXPECT_FLOAT_EQ(car->health, 2);
    // The loop ended at 1.6 s; this brings the time since the counted hit to 2.1 s, so the next
    // one counts.
    run(0.5f);
    // At one point a hit, two of these use up the remaining 2. The others strike a car that has
    // already stopped and must not report again.
    for (int i = 0; i < 4; ++i) { // then four more, 2 s apart
        car->DoDamge(1);
        run(2.1f);
    }
    EXPECT_LE(car->health, 0);
    EXPECT_EQ(probe->tasks, 1) << "a stopped car reports once";
    EXPECT_EQ(receivedBy("SetCanControl"), 0) << "no car kit in this scene";
    bool askedToStop = false;
    // No object handles the request here, so the test looks for it among the recorded messages.
    // The default of "" lets entries without an "op" pass through the search.
    for (const auto& m : messages)
        askedToStop |= m.value("op", "") == "SetCanControl";
    EXPECT_TRUE(askedToStop);
}

TEST_F(Breakables, ADamagedCarSmokesAfterTheFourthHitAndBurnsAtTheFifth) {
    fc::GameObject* carObj = engine.createObject("ParkedCar");
    auto* prop = carObj->addComponent<DestructibleProp>();
    prop->car = true;
    prop->fireEffect = codeTemplate({"BurntCar"});
    auto* health = carObj->addComponent<CarHealthManager>();
    // Builds a silent effect under the car. Its loop flag is off, so finding it on later shows
    // that the damage code set it.
    auto particles = [&](const char* name) {
        fc::GameObject* o = engine.createObject(name, &carObj->transform());
        auto* p = o->addComponent<fc::ParticleSystem>();
        p->playOnAwake = false;
        p->loop = false;
        p->stop(true);
        return p;
    };
    fc::ParticleSystem* medium = particles("MediumSmoke");
    fc::ParticleSystem* high = particles("HighSmoke");
    health->mediumDamageParticles = medium->handleAs<fc::ParticleSystem>();
    health->highDamageParticles = high->handleAs<fc::ParticleSystem>();
    run(kFrame);
    // Half and a quarter of the full health of 100.
    EXPECT_EQ(health->mediumDamageValue, 50);
    EXPECT_EQ(health->highDamageValue, 25);

    health->DoDamge(0);
    EXPECT_FLOAT_EQ(health->carHealth, 100) << "no hit counts in the first 2 s";
    run(2.1f);
    // A row is the expected state after one counted hit of 25. Medium smoke needs a health
    // strictly between 50 and 25, and steps of 25 land on both ends without stopping in between,
    // so it does not show here. At 0 the health is under 25 and the high smoke starts; the car
    // burns once it falls below 0.
    struct Hit {
        float health;
        bool medium, high, burnt;
    } hits[] = {{75, false, false, false},
                {50, false, false, false}, // the thresholds themselves show nothing
                {25, false, false, false},
                {0, false, true, false},
                {-25, false, true, true}};
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.health);
        health->DoDamge(0);
        // If this hit counted too, the first row would read 50 instead of 75.
        health->DoDamge(0); // a second hit in the same cool-down
        EXPECT_FLOAT_EQ(health->carHealth, h.health);
        EXPECT_EQ(medium->isPlaying(), h.medium);
        EXPECT_EQ(high->isPlaying() && high->loop, h.high);
        EXPECT_EQ(objectsNamed("BurntCar(Clone)"), h.burnt ? 1 : 0);
        // Long enough for the cool-down to end, so the next row's first hit counts.
        run(5.1f);
    }
    EXPECT_EQ(events["CarDestroyed"], 1);
}

TEST_F(Breakables, MediumSmokeShowsBetweenTheThresholds) {
    fc::GameObject* carObj = engine.createObject("ParkedCar");
    auto* health = carObj->addComponent<CarHealthManager>();
    // Set before the first frame, from which the thresholds are worked out. The first hit leaves
    // 80 - 25 = 55, still above 40, so no smoke shows yet.
    health->carHealth = 80; // thresholds 40 and 20: the second hit leaves 30
    auto* medium = engine.createObject("Medium")->addComponent<fc::ParticleSystem>();
    medium->stop(true);
    health->mediumDamageParticles = medium->handleAs<fc::ParticleSystem>();
    // Waits out the opening 2 s in which hits are ignored.
    run(2.1f);
    health->DoDamge(0);
    EXPECT_FALSE(medium->isPlaying());
    run(5.1f);
    health->DoDamge(0);
    EXPECT_TRUE(medium->isPlaying());
    EXPECT_TRUE(medium->loop);
}

TEST_F(Breakables, SelfRemovalAndTheBloodTrigger) {
    fc::GameObject* debris = engine.createObject("Debris");
    debris->addComponent<DestroyObject>()->WaitTimeBeforeDestroy = 0.5f;
    // The checks at 0.4 and 0.6 s enclose the delay of 0.5 s.
    run(0.4f);
    EXPECT_NE(engine.findObject("Debris"), nullptr);
    run(0.2f);
    EXPECT_EQ(engine.findObject("Debris"), nullptr);

    fc::GameObject* blood = engine.createObject("Blood");
    blood->addComponent<fc::BoxCollider>()->isTrigger = true;
    blood->addComponent<TriggerBlood>();
    auto* cutSceneHero = hero->addComponent<DeathProbe>();
    hero->addComponent<fc::SphereCollider>();
    // Gravity is off for both bodies, so they stay where the test puts them and meet the trigger
    // only when moved.
    hero->addComponent<fc::Rigidbody>()->useGravity = false;
    fc::GameObject* walker = engine.createObject("Walker"); // not the hero: nothing happens
    walker->transform().setPosition({0, 0, 5});
    walker->addComponent<fc::SphereCollider>();
    walker->addComponent<fc::Rigidbody>()->useGravity = false;
    run(kFrame);
    // The walker has the same collider and body as the hero and enters first, so the zero count
    // shows that the trigger tells them apart.
    walker->transform().setPosition({0, 0, 0});
    run(0.1f);
    EXPECT_EQ(cutSceneHero->deaths, 0);
    hero->transform().setPosition({0, 0, 0});
    run(0.1f);
    // Exactly one: staying inside for the rest of the run must not ask for the pose again.
    EXPECT_EQ(cutSceneHero->deaths, 1);
}

} // namespace
