// The hero's powers in small scenes with the real controller, animator and physics: the eye
// beam and its targets, auto-aim, the punch hits, and IceHeroPlayer's ice throw, camera beam
// and checkpoint trail.
#include "CoreFixture.h"

#include "hero/IceHeroPlayer.h"
#include "level/EventManager.h"
#include "level/level.h"
#include "platform/core/Log.h"
#include "platform/kits/MapMarker.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/TriggerSensor.h"
#include "platform/render/LineRenderer.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"
#include "world/BigSignboardsIce.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/DestructibleProp.h"
#include "world/HelicopterIce.h"
#include "world/IDamageAble.h"
#include "world/PropsIce.h"
#include "world/world.h"

using fc::Vec3;

namespace {

// The fixture lets ice and fire hit both of these layers but counts just this one as enemies. The
// ground is on neither, so a beam over an empty street is a miss.
constexpr int kEnemyLayer = 11;
constexpr int kPropLayer = 13;

// Adds up the damage that arrives through the IDamageAble interface, so a test can tell a damaging
// hit from one that burns.
class Damageable : public fc::Component, public IDamageAble {
    FC_COMPONENT(Damageable, fc::Component)
public:
    float taken = 0;
    void DoDamge(float amount) override { taken += amount; }
};
void Damageable::describe(fc::ClassBuilder<Damageable>&) {}

class KillCounter : public fc::Component {
    FC_COMPONENT(KillCounter, fc::Component)
public:
    int kills = 0;
    void OnKill() { ++kills; }
    // Subscribes on start, so at least one frame must run between creating the counter and the
    // first kill it should see.
    void onStart() override {
        EventManager::Subscribe(GameEvent::EnemyKilled,
                                EventManager::Listener(this, &KillCounter::OnKill));
    }
};
void KillCounter::describe(fc::ClassBuilder<KillCounter>&) {}

// Dormant, as a live car or person carries it: the freeze wakes it.
template <class T>
IceFreeze* addIce(fc::GameObject& o) {
    T* c = o.addComponent<T>();
    c->setEnabled(false);
    // Returned as the base type, so one table column can hold this function for different ice
    // classes.
    return c;
}

fc::Vec3 linePoint(const fc::LineRenderer& l, size_t i) {
    return l.worldPoints().at(i);
}

// Gives the controller a complete eye beam: an effect object, a line, a flare and two end points.
// They hang under the hero and turn with it, while the camera stays separate. The tests either
// hold buttons and run frames or call the powers directly.
class PowersWorld : public herotest::HeroWorld {
protected:
    Hero h;
    fc::GameObject* cam = nullptr;
    fc::LineRenderer* line = nullptr;
    fc::GameObject* flare = nullptr;
    fc::GameObject* beam = nullptr;
    fc::GameObject* start = nullptr;
    fc::GameObject* end = nullptr;

    // Done in the constructor and not in SetUp, so a derived fixture can already use the hero,
    // beam and flare in its own constructor. Classes are registered before the objects are built.
    PowersWorld() {
        registerWorldClasses();
        fc::registerClass<Damageable>();
        fc::registerClass<KillCounter>();
        registerLevelClasses(); // the NPC kit's deaths reach the event hub
        ground();
        cam = engine.findObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 2, -3});
        h = hero();
        fc::Transform& t = h.object->transform();
        beam = engine.createObject("EyeFire", &t);
        beam->setActive(false);
        line = engine.createObject("EyeFireLine", &t)->addComponent<fc::LineRenderer>();
        flare = engine.createObject("RedFlare", &t);
        start = engine.createObject("EyeFireStartPoint", &t);
        start->transform().setLocalPosition({0, 1.7f, 0.2f});
        end = engine.createObject("EyeFireEndPoint", &t);
        // 230 units straight ahead of the hero at eye height; a beam that hits nothing is drawn to
        // here.
        end->transform().setLocalPosition({0, 1.7f, 230});
        h.tpc->EyeFire = beam->handle();
        h.tpc->EyeFireLine = line->handleAs<fc::LineRenderer>();
        h.tpc->RedFlare = flare->handle();
        h.tpc->EyeFireStartPoint = start->handle();
        h.tpc->EyeFireEndPoint = end->handle();
        // What the beam may hit is wider than what counts as an enemy: props are in this mask but
        // not in the next one.
        h.tpc->IceAndFireMask = 1 << kEnemyLayer | 1 << kPropLayer;
        h.tpc->WhatIsEnemy = 1 << kEnemyLayer;
    }
};

TEST_F(PowersWorld, HeldBeamShowsDrainsAndEndsAtTheEndPointOnAMiss) {
    run(0.5f);
    hold("EyeFireButton");
    run(0.5f);
    EXPECT_TRUE(beam->activeSelf());
    EXPECT_LT(h.tpc->currentEnergy, 100);
    EXPECT_NEAR(glm::distance(linePoint(*line, 0), start->transform().position()), 0, 1e-3f);
    // No box stands in the scene, so the line has to reach the end point, and the flare with it.
    EXPECT_NEAR(glm::distance(linePoint(*line, 1), end->transform().position()), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(flare->transform().position(), end->transform().position()), 0,
                1e-3f);
    letGo("EyeFireButton");
    run(0.1f);
    EXPECT_FALSE(beam->activeSelf());

    // Exhausted: no beam until energy is back above 30.
    h.tpc->currentEnergy = 0;
    // Both values are set by hand to stand for a drained hero. At 5 energy a second, the 0.2 s
    // below brings back about 1, far under the 30 needed.
    h.tpc->isEnergyAvalible = false;
    hold("EyeFireButton");
    run(0.2f);
    EXPECT_FALSE(beam->activeSelf());
}

TEST_F(PowersWorld, AutoAimMarksTheNearestAndTheBeamGoesOneUnitAboveIt) {
    auto* sensor = h.object->addComponent<fc::TriggerSensor>();
    // Limits the sensor to enemies, so auto-aim has just the two gangsters to choose from.
    sensor->detectLayers = 1 << kEnemyLayer;
    h.tpc->sensor = sensor->handleAs<fc::TriggerSensor>();
    auto* marker = h.object->addComponent<fc::MapMarker>();
    fc::GameObject* image = engine.createObject("Marker");
    marker->image = image->handle();
    h.tpc->intelligentMapMarker = marker->handleAs<fc::MapMarker>();
    // About 14 units from the hero, against about 12.4 for the other one, so the nearest is not
    // the first created.
    fc::GameObject* far = box("Gangster far", {-5, 1, 13}, {1, 2, 1}, kEnemyLayer, "Enemy");
    // Three units high, so its top is at 2.5 and a beam aimed one unit above its centre, at height
    // 2, still hits it.
    fc::GameObject* near = box("Gangster", {3, 1, 12}, {1, 3, 1}, kEnemyLayer, "Enemy");
    auto* fire = near->addComponent<DestructibleProp>();
    far->addComponent<DestructibleProp>();

    // The timer adds 0.03 a step: past 3 after 101 steps, about 2 s.
    run(1.5f);
    // About 75 steps have passed and the timer stands near 2.25, still short of 3.
    EXPECT_FALSE(h.tpc->currentSphereHitObj);
    run(1.0f);
    EXPECT_EQ(h.tpc->currentSphereHitObj.get(), near);
    EXPECT_EQ(marker->target.get(), near);
    EXPECT_TRUE(marker->IsShown());

    hold("EyeFireButton");
    run(0.2f);
    const Vec3 eye = cam->transform().position();
    // The gangster's centre is (3, 1, 12); the raised aim point is therefore (3, 2, 12), seen from
    // the camera and not from the hero's eyes.
    const Vec3 aim = glm::normalize(Vec3(3, 2, 12) - eye);
    const Vec3 hit = linePoint(*line, 1);
    // The length of a cross product with a unit vector is the distance from that line, so this
    // holds the hit within 0.02 of the aiming ray.
    EXPECT_NEAR(glm::length(glm::cross(hit - eye, aim)), 0, 0.02f) << "off the raised aim";
    EXPECT_NEAR(hit.z, 11.5f, 0.02f); // the gangster's front face
    EXPECT_NEAR(glm::distance(flare->transform().position(), hit), 0, 1e-3f);
    EXPECT_TRUE(fire->isBurned);
    // The hero faces the aim's heading.
    const Vec3 f = h.object->transform().forward();
    // Compares x over z, which leaves out any tilt. From the camera the aim goes 3 across and 15
    // forward, so both ratios should be close to 0.2.
    EXPECT_NEAR(f.x / f.z, aim.x / aim.z, 0.01f);

    // Nothing in the sensor: target lost, marker hidden.
    letGo("EyeFireButton");
    engine.destroy(near);
    engine.destroy(far);
    // Longer than one period of the roughly 2 s timer, so the search runs again and finds the
    // sensor empty.
    run(2.1f);
    EXPECT_FALSE(h.tpc->currentSphereHitObj);
    EXPECT_FALSE(marker->IsShown());
}

// Each case carries both a burnable component and a damage counter, so the test sees which of the
// two the tag selects and that the other is left alone.
TEST_F(PowersWorld, BeamDispatchesByTag) {
    struct Case {
        const char* tag;
        bool onParent; // the destructible sits on the hit collider's parent
        bool burns;
        float damage;
    } cases[] = {
        {"Car", true, true, 0}, // a car's body part: its parent burns
        {"TrafficCar", false, true, 0},  {"Props", true, false, 0}, // props burn only themselves
        {"Pedestrains", false, true, 0}, {"Untagged", false, false, 20}, // anything else: damage
    };
    for (const Case& c : cases) {
        fc::GameObject* root = engine.createObject("Target root");
        fc::GameObject* hitObj = box("Target", {0, 1.5f, 8}, {2, 3, 1}, kPropLayer, c.tag);
        if (c.onParent) hitObj->transform().setParent(&root->transform());
        // For "Props" the component sits on the parent and must stay unburned, while for "Car" the
        // same arrangement must burn.
        auto* fire = (c.onParent ? root : hitObj)->addComponent<DestructibleProp>();
        auto* dmg = hitObj->addComponent<Damageable>();
        // Level with the centre of the box, so a straight ray from the camera hits it.
        cam->transform().setPosition({0, 1.5f, -3});
        engine.frame(1.0f / 60);
        // Called once directly and not through the held button, so the expected damage of 20 is
        // that of a single hit.
        h.tpc->ThrowEyeFireAndIce();
        EXPECT_EQ(fire->isBurned, c.burns) << c.tag;
        EXPECT_FLOAT_EQ(dmg->taken, c.damage) << c.tag;
        // Both are destroyed because in the cases without a parent they are two separate objects.
        engine.destroy(root);
        engine.destroy(hitObj);
        engine.frame(1.0f / 60);
    }
}

TEST_F(PowersWorld, PunchHitsHurtAgentsAndAKillRaisesEnemyKilled) {
    // The hub and the counter are in place before the frames below, during which the counter
    // subscribes.
    engine.createObject("EventManager")->addComponent<EventManager>();
    auto* counter = engine.createObject("Counter")->addComponent<KillCounter>();
    fc::GameObject* gangster =
        box("Gangster", {0, 1.1f, 0.55f}, {1.4f, 1.2f, 0.3f}, kEnemyLayer, "Enemy");
    auto* agent = gangster->addComponent<fc::NpcAgent>();
    run(0.3f);
    h.tpc->Rpunch();
    EXPECT_TRUE(h.tpc->IsAttacking);
    // A punch also drives the hero itself, at a speed of 3.
    EXPECT_NEAR(glm::length(h.rb->velocity()), 3, 1e-3f);
    EXPECT_FLOAT_EQ(agent->health, 70);
    EXPECT_EQ(agent->lastAttacker.get(), h.object);
    h.tpc->Lpunch();
    h.tpc->Rpunch();
    // Each punch takes 30: 70 after the first, 10 after the third. The fourth is more than what is
    // left and kills.
    EXPECT_FLOAT_EQ(agent->health, 10);
    h.tpc->Lpunch();
    EXPECT_TRUE(agent->isDead);
    h.tpc->Rpunch(); // a dead agent counts once
    EXPECT_EQ(counter->kills, 1);

    // Out of reach: the 0.95-unit ray finds nothing.
    gangster->transform().setPosition({0, 1.1f, 2});
    run(0.1f);
    // The box now begins at z 1.85. The count of hits is compared before and after, since the
    // agent is already dead and its health would prove little.
    const int hits = h.tpc->punchHits;
    h.tpc->Rpunch();
    EXPECT_EQ(h.tpc->punchHits, hits);
}

TEST_F(PowersWorld, PunchAndClimbClipEventsHaveReceivers) {
    // Gives the hero a receiver for the climb events as well; PlayerEnterClimb is one of this
    // component's methods.
    h.object->addComponent<IceHeroPlayer>();
    // Started before the punches, so it catches the error logged for a clip event that has no
    // receiver. The loop below searches for the start of that message, the quoted event name.
    fc::LogCapture log;
    h.tpc->EnabledPunchAttacks = true;
    hold("ShotButton");
    run(2);
    letGo("ShotButton");
    for (const char* event : {"Rpunch", "Lpunch", "uppunch", "PlayerEnterClimb", "PlayerExitClimb"})
        EXPECT_FALSE(log.has(fc::LogLevel::Error, std::string("\"") + event + "\" named by"))
            << event;
}

// ---- IceHeroPlayer -----------------------------------------------------------------------

class IceWorld : public PowersWorld {
protected:
    IceHeroPlayer* ice = nullptr;
    fc::GameObject* effect = nullptr;
    // The base constructor has already built the beam parts, so the same objects are shared here
    // between the controller and IceHeroPlayer.
    IceWorld() {
        ice = h.object->addComponent<IceHeroPlayer>();
        effect = engine.createObject("Effect", &h.object->transform());
        effect->setActive(false);
        ice->Effect = effect->handle();
        ice->MainCamera = cam->handle();
        // One object plays both cameras, so moving it once sets the view for either.
        ice->ThirdPersonCamera = cam->handle();
        ice->EyeFire = beam->handle();
        ice->RedFlare = flare->handle();
        // Hidden at first, so that a test can see the beam turn it on.
        flare->setActive(false);
        ice->EyeFireLine = line->handleAs<fc::LineRenderer>();
        ice->EyeFireStartPoint = start->handle();
        ice->EyeFireEndPoint = end->handle();
        cam->transform().setPosition({0, 1.5f, -3});
    }
    // Steps real and game time together; the throw's animation ends on real time.
    void runTo(float& now, float at) {
        // Takes a point in time and runs the difference, so 0.55 after 0.45 runs 0.1 s. The times
        // must not go backwards.
        run(at - now);
        now = at;
    }
};

// Checks just before and just after each change: the effect appears at about 0.5 s, the freeze
// comes between 0.55 s and 1 s, the throw is over by 1.3 s, and the effect ends and a new throw is
// allowed at about 2.5 s.
TEST_F(IceWorld, IceThrowTimelineFreezesAPropAheadOnce) {
    fc::GameObject* prop = box("Bench", {0, 1.5f, 10}, {2, 3, 1}, kPropLayer, "Props");
    auto* frozen = prop->addComponent<PropsIce>();
    run(0.2f);
    float now = 0;
    ice->SetIceEffect();
    EXPECT_TRUE(ice->IsThrowingSnow);
    EXPECT_FALSE(ice->CanThrowIce);
    runTo(now, 0.45f);
    EXPECT_FALSE(effect->activeSelf());
    runTo(now, 0.55f);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(frozen->canFreezeNow);
    runTo(now, 1.0f);
    EXPECT_TRUE(frozen->canFreezeNow);
    EXPECT_EQ(ice->NumberOfHits, 1);
    ice->SetIceEffect(); // a tap in between does nothing
    runTo(now, 1.3f);
    EXPECT_FALSE(ice->IsThrowingSnow);
    // Counted from the first call. Had the tap at 1 s restarted the throw, the effect would still
    // be showing at the last check and a second hit could follow.
    runTo(now, 2.45f);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(ice->CanThrowIce);
    runTo(now, 2.6f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(ice->CanThrowIce);
    EXPECT_EQ(ice->NumberOfHits, 1);
}

TEST_F(IceWorld, IceHitCountsVehiclesAndPropsButNotEnemiesOrTheirFire) {
    struct Case {
        const char* tag;
        // The object's name matters as well as its tag: an "Enemy" named "Fire" must not freeze.
        const char* name;
        IceFreeze* (*add)(fc::GameObject&);
        bool freezes;
        int hits;
    } cases[] = {
        {"Car", "Car", addIce<CarIce>, true, 1},
        {"GangsterCar", "Van", addIce<CarIce>, true, 1},
        {"Helicopter", "Heli", addIce<HelicopterIce>, true, 1},
        {"BigBoards", "Board", addIce<BigSignboardsIce>, true, 1},
        {"Enemy", "Gangster", addIce<CharacterIce>, true, 0},
        {"Enemy", "Fire", addIce<CharacterIce>, false, 0},
        {"Untagged", "Wall", addIce<PropsIce>, false, 0},
    };
    for (const Case& c : cases) {
        fc::GameObject* o = box(c.name, {0, 1.5f, 10}, {2, 3, 1}, kPropLayer, c.tag);
        IceFreeze* f = c.add(*o);
        engine.frame(1.0f / 60);
        // All cases share one hero, so the count is cleared to make each expected value stand
        // alone.
        ice->NumberOfHits = 0;
        ice->HitRaycast();
        EXPECT_EQ(f->canFreezeNow, c.freezes) << c.name;
        EXPECT_EQ(ice->NumberOfHits, c.hits) << c.name;
        engine.destroy(o);
        engine.frame(1.0f / 60);
    }
}

TEST_F(IceWorld, CameraBeamKnocksLoosePropsAndLeavesFixedOnes) {
    fc::GameObject* crate = box("Crate(Clone)", {0, 1.5f, 10}, {1, 1, 1}, kPropLayer, "Props");
    run(0.2f);
    ice->CanThrowFire = true;
    ice->EnableEyeFire();
    EXPECT_TRUE(ice->IsSetEyeFire);
    EXPECT_TRUE(beam->activeSelf());
    EXPECT_TRUE(flare->activeSelf());
    engine.frame(1.0f / 60);
    auto* body = crate->getComponent<fc::Rigidbody>();
    // The box was built without a rigidbody, as the bench below shows, so this one was added by
    // the beam within a single frame.
    ASSERT_NE(body, nullptr);
    run(0.3f);
    // Thrown, mostly upward (the push comes from 10 units below the hit).
    EXPECT_GT(glm::distance(crate->transform().position(), Vec3(0, 1.5f, 10)), 0.5f);
    ice->DisableEyeFire();
    EXPECT_FALSE(ice->IsSetEyeFire);
    EXPECT_FALSE(flare->activeSelf());

    engine.destroy(crate);
    // Same place, size, layer and tag as the crate; the name alone decides that this prop stays
    // fixed.
    fc::GameObject* bench = box("Bench(Clone)", {0, 1.5f, 10}, {1, 1, 1}, kPropLayer, "Props");
    run(0.1f);
    ice->ThrowEyeFire();
    EXPECT_EQ(bench->getComponent<fc::Rigidbody>(), nullptr);
    // Not a helicopter: the line runs to the end point, the flare sits at the hit.
    EXPECT_NEAR(glm::distance(linePoint(*line, 1), end->transform().position()), 0, 1e-3f);
    // The box is centred at 10 and 1 deep, so the hit is at 9.5, even though the line is drawn
    // past it.
    EXPECT_NEAR(glm::distance(flare->transform().position(), Vec3(0, 1.5f, 9.5f)), 0, 0.05f);
}

TEST_F(IceWorld, RescueCheckPointSetsTheCarriedPersonDownAndAdvancesTheTrail) {
    auto* level = engine.createObject("Level")->addComponent<LevelsData>();
    level->IsRescueLevel = true;
    std::vector<fc::GameObject*> points;
    for (int i = 0; i < 3; ++i) {
        // At z 20, 30 and 40, well away from the hero, so no contact happens by itself and the
        // test delivers each trigger by hand.
        fc::GameObject* p = box("CheckPoint", {0, 0.5f, 20.0f + i * 10}, {2, 2, 2},
                                herotest::kTriggerLayer, "CheckPoint", true);
        // One check point is open at a time, beginning with the first.
        p->setActive(i == 0);
        level->CheckPoints.push_back(p->handle());
        points.push_back(p);
    }
    // The figure that appears when the girl is set down. It shares the name "Girl" with the
    // carried one and waits under the first check point.
    fc::GameObject* waiting = engine.createObject("Girl", &points[0]->transform());
    waiting->setActive(false);
    fc::GameObject* man = engine.createObject("Man", &h.object->transform());
    fc::GameObject* girl = engine.createObject("Girl", &h.object->transform());
    man->setActive(false);
    girl->setActive(false);
    ice->Man = man->handle();
    ice->Girl = girl->handle();
    fc::GameObject* someone =
        box("Girl", {0, 0.5f, 3}, {1, 2, 1}, herotest::kTriggerLayer, "People", true);
    run(0.2f);
    ice->SetCheckPoints();
    EXPECT_EQ(ice->TotalCheckPoints, 3);

    // Picking up swaps two objects: the person in the street is hidden and the matching figure on
    // the hero is shown.
    ice->onTriggerEnter(*someone->getComponent<fc::Collider>());
    EXPECT_TRUE(girl->activeSelf());
    EXPECT_FALSE(someone->activeSelf());

    ice->onTriggerEnter(*points[0]->getComponent<fc::Collider>());
    EXPECT_FALSE(girl->activeSelf());
    // activeSelf is the figure's own flag, so it reads true although the check point above it has
    // just been switched off.
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_EQ(ice->CurrentCheckPoint, 1);
    EXPECT_FALSE(points[0]->activeSelf());
    EXPECT_TRUE(points[1]->activeSelf());

    // Climbing: triggers are ignored.
    ice->PlayerEnterClimb();
    ice->onTriggerEnter(*points[1]->getComponent<fc::Collider>());
    // Without the climb this trigger would have moved the trail on to 2.
    EXPECT_EQ(ice->CurrentCheckPoint, 1);
}

} // namespace
