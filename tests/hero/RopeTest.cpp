// The hero's rope, glide and hard landing in small physics scenes: a ground plane, a
// building wall, props and a roof, with the real controller, climbing and animator.
#include "hero/FreeClimb.h"
#include "hero/RopeReticle.h"
#include "hero/RopeTarget.h"
#include "hero/ThirdPersonController.h"

#include "CodeTemplate.h"

#include "level/GamePlayUI.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "world/DestructibleProp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

using fc::Vec3;

namespace {

// Apart from the ground layer, which SetUp also passes to the controller as a mask, these numbers
// are just assigned to objects. Stunt points are built on layer 0 instead, so they must be found
// without any of these layers.
constexpr int kGroundLayer = 8;
constexpr int kBuildingLayer = 9;
constexpr int kDestructibleLayer = 13;
constexpr int kHeroLayer = 15;
// At 0.02 s a frame, 50 frames make one second, and the tests turn times into frame counts by
// hand: 70 frames stand for 1.4 s. A change here shifts those checks.
constexpr float kFrame = 0.02f; // one physics step a frame

// A destructible prop whose copies are empty objects; a pulled one throws a loose 50 kg box.
DestructibleProp* destructible(fc::GameObject& o, bool person) {
    auto* prop = o.addComponent<DestructibleProp>();
    prop->person = person;
    prop->fireEffect = codeTemplate({"Burnt"});
    // The copy carries its own Rigidbody, so a pull can move it even when the prop it replaces has
    // none. The pull test measures this copy rather than the original.
    prop->objectToInstantiate = codeTemplate(
        {"Broken",
         {codeComponent<fc::BoxCollider>(), codeComponent<fc::Rigidbody>({{"mass", 50}})}});
    return prop;
}

// The distance has to exceed the limit: a building at exactly 25 gives None and at 25.01 gives
// Building. For traffic cars the limit lies between 10, refused, and 10.5, accepted. While
// climbing, the building row still ropes, but the prop and stunt rows turn to None at distances
// that work from the ground.
TEST(RopeTargetRules, KindByTagDistanceAndClimbing) {
    struct Case {
        const char* tag;
        float distance;
        bool climbing;
        RopeTargetKind expected;
    } cases[] = {
        {"Building", 25.0f, false, RopeTargetKind::None},
        {"Building", 25.01f, false, RopeTargetKind::Building},
        {"Building", 30, true, RopeTargetKind::Building},
        {"Pedestrains", 12, false, RopeTargetKind::None},
        {"Morvane AI", 15.5f, false, RopeTargetKind::Human},
        {"Props", 12, false, RopeTargetKind::Prop},
        {"Props", 12, true, RopeTargetKind::None},
        {"TrafficCar", 10, false, RopeTargetKind::None},
        {"TrafficCar", 10.5f, false, RopeTargetKind::Car},
        {"Stunt", 11, false, RopeTargetKind::Stunt},
        {"Stunt", 11, true, RopeTargetKind::None},
        {"Car", 50, false, RopeTargetKind::None}, // only traffic cars are pulled
        {"Untagged", 50, false, RopeTargetKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ropeTargetFor(c.tag, c.distance, c.climbing), c.expected)
            << c.tag << " at " << c.distance << (c.climbing ? " climbing" : "");
}

// Fixture that builds a fresh engine, ground, hero, hand, rope line and camera for each test. The
// raw pointers are borrowed from the engine, so they are never deleted here, and a test that
// replaces a part has to refresh its pointer before using the helpers.
class RopeScene : public ::testing::Test {
protected:
    // Static, so the initializer of engine can call it while the rest of the fixture is not yet
    // constructed.
    static fc::EngineConfig config() {
        fc::EngineConfig c;
        c.assetDir = FC_TEST_ASSET_DIR;
        return c;
    }

    // Declared first, so it is built before the other members and destroyed after them. The event
    // lists are therefore gone before the engine shuts down, which is why TearDown detaches the
    // trace sink earlier.
    fc::Engine engine{config()};
    fc::GameObject* hero = nullptr;
    ThirdPersonController* tpc = nullptr;
    fc::Rigidbody* body = nullptr;
    fc::Animator* animator = nullptr;
    fc::Camera* cam = nullptr;
    fc::LineRenderer* rope = nullptr;
    fc::GameObject* hand = nullptr;
    // Filled by the trace sink in the order the events arrive; ropeEventCount searches it by the
    // "event" field.
    std::vector<nlohmann::json> ropeEvents;
    std::vector<nlohmann::json> messages;

    // Builds the scene in order: input names before any press, parts before the controller that
    // refers to them, and two frames at the end. A failed ASSERT here makes gtest skip the test
    // body, so no test runs on a half-built hero.
    void SetUp() override {
        std::ifstream in(std::string(FC_TEST_ASSET_DIR) + "/input.json");
        nlohmann::json names = nlohmann::json::parse(in);
        std::string error;
        ASSERT_TRUE(engine.input().declareFrom(names, error)) << error;
        // The sink is global and captures this fixture, so it must not outlive the test.
        fc::setTraceSink([this](std::string_view type, nlohmann::json fields) {
            if (type == "rope") ropeEvents.push_back(fields);
            if (type == "message") messages.push_back(fields);
        });

        // Centre at -0.5 with height 1 puts the top face at y = 0, so a hero placed at height 0
        // stands on it and y reads directly as height above ground.
        box("Ground", {0, -0.5f, 0}, {400, 1, 400}, kGroundLayer);

        hero = engine.createObject("Hero");
        hero->setLayer(kHeroLayer);
        auto* capsule = hero->addComponent<fc::CapsuleCollider>();
        // Centre 0.9 and height 1.8 make the capsule span 0 to 1.8, which puts the object's origin
        // at the feet.
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        body = hero->addComponent<fc::Rigidbody>();
        body->mass = 70;
        // Contacts cannot tip the body over, so the tilts that upright() looks for come from code
        // that sets the rotation.
        body->constraints = fc::FreezeRotation;
        animator = hero->addComponent<fc::Animator>();
        animator->controller = heroParametersOnly();
        hero->addComponent<FreeClimb>();
        tpc = hero->addComponent<ThirdPersonController>();
        // The mask holds just bit 8, so building walls on layer 9 and props on layer 13 do not
        // count as ground.
        tpc->WhatIsGround = 1 << kGroundLayer;
        tpc->GroundCheckSize = 0.6f;
        // The rope starts at this child, which moves and turns with the hero. Tests therefore read
        // its world position afresh rather than keep a copy.
        hand = engine.createObject("Hand", &hero->transform());
        hand->transform().setLocalPosition({0.3f, 1.4f, 0.3f});
        tpc->LineStartPoint = hand->handle();
        fc::GameObject* line = engine.createObject("Rope", &hero->transform());
        rope = line->addComponent<fc::LineRenderer>();
        tpc->Rope = rope->handleAs<fc::LineRenderer>();

        fc::GameObject* camObj = engine.createObject("Main Camera");
        camObj->tag = "MainCamera";
        // Four units behind the hero and two up. The camera is not a child of the hero, so a test
        // that moves the hero far has to move the camera too if it wants the same view.
        camObj->transform().setPosition({0, 2, -4});
        cam = camObj->addComponent<fc::Camera>();
        frames(2); // first-frame hooks: the controller finds its parts
    }
    // Detaches the sink while the event lists still exist; a trace sent during engine shutdown
    // would otherwise write into destroyed members.
    void TearDown() override { fc::setTraceSink({}); }

    // The hero's animator parameters with a single still state: the rope reads and writes
    // parameters only, and the clips come from the content generator.
    std::string heroParametersOnly() {
        std::ifstream in(std::string(FC_TEST_ASSET_DIR) + "/anim/hero.json");
        const nlohmann::json controller = nlohmann::json::parse(in);
        const nlohmann::json still = {
            {"parameters", controller.at("parameters")},
            {"layers",
             {{{"name", "Base"}, {"default", "Idle"}, {"states", {{{"name", "Idle"}}}}}}}};
        std::vector<std::string> errors;
        // The returned name is the key the animator looks up, so it has to match the one
        // registered here. The library belongs to this test's engine, hence the registration is
        // repeated for each fixture.
        fc::AnimLibrary::of(engine).addController("rope_test_hero",
                                                  fc::AnimatorController::fromJson(still, errors));
        // gtest evaluates the streamed text only when the check fails, so errors.front() is never
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return "rope_test_hero";
    }

    // Places a box by its centre, so aim points lie half a size nearer: a unit box at z = 14 has
    // its near face at 13.5. It gets no Rigidbody and stays static unless the test adds one.
    fc::GameObject* box(const std::string& name, const Vec3& pos, const Vec3& size, int layer,
                        const std::string& tag = "Untagged") {
        fc::GameObject* o = engine.createObject(name);
        o->setLayer(layer);
        o->tag = tag;
        o->transform().setPosition(pos);
        o->addComponent<fc::BoxCollider>()->size = size;
        return o;
    }
    // A wall tagged "Building" whose face toward the hero lies at z = 35, 40 high.
    fc::GameObject* building() {
        // The near face is the centre z of 40 less half the depth of 10, and the height runs from
        // 20 - 20 = 0 to 20 + 20 = 40.
        return box("Tower", {0, 20, 40}, {20, 40, 10}, kBuildingLayer, "Building");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    // Runs frames until `done` holds; the seconds it took, or -1 after `limit` seconds.
    float runUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested before each frame, so one that already holds returns 0 without
        // advancing time. Callers must compare with >= 0, since 0 is a success and -1 the timeout.
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return t;
            engine.frame(kFrame);
        }
        // The last frame of the loop may have met the condition, so it gets one more test before
        // the timeout is reported.
        return done() ? limit : -1;
    }
    // Presses the rope button until a rope action starts; true when one did.
    bool throwRopeAt(const Vec3& point, bool keepHolding = false) {
        // Turns the camera without moving it; the aim runs from wherever the test last placed it.
        cam->transform().lookAt(point);
        engine.input().press("RopeButton");
        // Waits at most 0.2 s, about ten frames, for the press to be read and the aim tested. The
        // button is released after a miss as well, so a refused throw does not leak into the next
        // step.
        const bool started = runUntil([&] { return tpc->ropeIsHit; }, 0.2f) >= 0;
        if (!keepHolding) engine.input().release("RopeButton");
        return started;
    }
    float speed() const { return glm::length(body->velocity()); }
    // A line counts as hidden in two forms: it has some number of points other than two, or both
    // its points lie at the origin.
    bool ropeHidden() const {
        return rope->positionCount() != 2 ||
               (rope->positions[0] == Vec3(0) && rope->positions[1] == Vec3(0));
    }
    // A dot product of 0.999 allows a lean of about 2.5 degrees; the 60 degree tilt of a flight
    // gives 0.5 and fails clearly.
    bool upright() const { return glm::dot(hero->transform().up(), fc::kUp) > 0.999f; }
    int ropeEventCount(const std::string& event) const {
        int n = 0;
        // An event without the field reads as an empty string and adds nothing, and a match adds 1
        // through the bool.
        for (const auto& e : ropeEvents)
            n += e.value("event", "") == event;
        return n;
    }
};

TEST_F(RopeScene, BuildingRopeWindsUpThenFliesToTheWallAndStartsClimbing) {
    building();
    // On the near face of the tower, about 38 from the hero at the origin and so well beyond the
    // limit of 25.
    const Vec3 anchor{0, 15, 35};
    ASSERT_TRUE(throwRopeAt(anchor));
    EXPECT_TRUE(tpc->buildingHit);
    EXPECT_NEAR(glm::distance(tpc->anchorPoint, anchor), 0, 1e-3f);
    EXPECT_TRUE(animator->getBool("ThrowRope"));

    // The first throw of a level winds up for 2 s: 1.5 s still, then the rope reaches out.
    frames(70); // 1.4 s
    EXPECT_TRUE(ropeHidden());
    EXPECT_LT(speed(), 5);
    EXPECT_FALSE(animator->getBool("ThrowRope")); // reset after 0.75 s
    frames(10);                                   // 1.6 s
    ASSERT_FALSE(ropeHidden());
    EXPECT_NEAR(glm::distance(rope->positions[1], hand->transform().position()), 0, 1e-3f);
    // Point 0 is the travelling end and point 1 stays at the hand. At this moment the free end has
    // left the hand but has not yet covered the roughly 37 units to the anchor.
    const float reach = glm::distance(rope->positions[0], hand->transform().position());
    EXPECT_GT(reach, 0.1f);
    EXPECT_LT(reach, glm::distance(anchor, hand->transform().position()));
    EXPECT_LT(speed(), 5);

    // Counted from 1.6 s, so 0.3 to 0.5 s here means take-off at 1.9 to 2.1 s, around the 2 s
    // wind-up.
    const float flightStart = runUntil([&] { return speed() > 40; }, 1);
    EXPECT_GE(flightStart, 0.3f);
    EXPECT_LE(flightStart, 0.5f);
    EXPECT_TRUE(animator->getBool("RopeFly"));
    EXPECT_NEAR(glm::distance(rope->positions[0], anchor), 0, 1e-3f);
    EXPECT_NEAR(fc::toEuler(hero->transform().rotation()).x, 60, 0.5f); // tilted forward

    ASSERT_GE(runUntil([&] { return !tpc->ropeIsHit; }, 1.5f), 0);
    // The flight ends on coming within 2.8 of the anchor, not on touching the wall; the small
    // addition absorbs rounding.
    EXPECT_LE(glm::distance(hero->transform().position(), anchor), 2.8f + 1e-3f);
    EXPECT_FALSE(tpc->buildingHit);
    EXPECT_TRUE(tpc->climbStarted);
    EXPECT_TRUE(tpc->IsClimbing);
    EXPECT_FLOAT_EQ(tpc->buildingRopeTimer, 2); // the next wind-up lasts 1 s
    EXPECT_FALSE(animator->getBool("RopeFly"));
    EXPECT_TRUE(ropeHidden());
    EXPECT_EQ(ropeEventCount("arrive"), 1);
    frames(25); // the wall holds the hero
    EXPECT_TRUE(hero->getComponent<FreeClimb>()->isClimbing);
    EXPECT_TRUE(tpc->climbStarted);
    // The wall face is at z = 35, so half a second after arrival the hero is still within 1.5 of
    // it instead of having dropped back.
    EXPECT_GT(hero->transform().position().z, 33.5f);
}

TEST_F(RopeScene, HeldButtonCutsTheFlightAndTheNextBuildingThrowFliesAtOnce) {
    building();
    const Vec3 anchor{0, 15, 35};
    ASSERT_TRUE(throwRopeAt(anchor, true));
    // The limit of 2.5 s covers the 2 s wind-up with some to spare.
    ASSERT_GE(runUntil([&] { return speed() > 40; }, 2.5f), 0);
    const float cut = runUntil([&] { return !tpc->ropeIsHit; }, 1);
    EXPECT_GE(cut, 0.28f);
    EXPECT_LE(cut, 0.4f);
    EXPECT_EQ(ropeEventCount("cut"), 1);
    // Being farther than the arrival distance of 2.8 proves that the held button ended the flight,
    // not the wall.
    EXPECT_GT(glm::distance(hero->transform().position(), anchor), 2.8f);
    EXPECT_TRUE(upright());
    EXPECT_FALSE(tpc->climbStarted);
    EXPECT_TRUE(ropeHidden());
    // A cut leaves the timer at or below zero, where an arrival sets it to 2. That is why the
    // throw at the end of this test needs no wind-up.
    EXPECT_LE(tpc->buildingRopeTimer, 0);
    // Still held: the aiming test runs again at once, but the wall is now too close.
    frames(3);
    EXPECT_FALSE(tpc->ropeIsHit);
    engine.input().release("RopeButton");

    frames(1); // the input step lets go of throwRope
    // Back at the origin the wall is beyond 25 again. The second of frames that follows lets the
    // hero settle, so leftover speed cannot pass for a new flight.
    hero->transform().setPosition({0, 0, 0});
    body->setVelocity(Vec3(0));
    frames(50);
    ASSERT_TRUE(throwRopeAt(anchor));
    // Five frames are too short for even the 1 s wind-up, so passing 40 in that time means the
    // flight began at once.
    EXPECT_GE(runUntil([&] { return speed() > 40; }, 0.1f), 0) << "no wind-up after a cut";
}

TEST_F(RopeScene, ClimbingHeroRopesOnlyBuildingsAndLeavesTheWallFirst) {
    building();
    box("Crate", {3, 0.5f, 12}, Vec3(1), kDestructibleLayer, "Props");
    // The flags are set by hand and CheckRope is called directly, with no frame in between, so the
    // climbing code cannot change them before the check.
    tpc->climbStarted = true;
    tpc->IsClimbing = true;

    // The crate is about 12 away, a distance at which the rules accept a prop from the ground, so
    // it is the climbing flag that refuses it.
    cam->transform().lookAt({3, 0.5f, 11.5f});
    tpc->CheckRope();
    EXPECT_FALSE(tpc->ropeIsHit);
    EXPECT_FALSE(tpc->propHit);
    EXPECT_TRUE(tpc->climbStarted);

    cam->transform().lookAt({0, 15, 35});
    tpc->CheckRope();
    EXPECT_TRUE(tpc->ropeIsHit);
    EXPECT_TRUE(tpc->buildingHit);
    EXPECT_FALSE(tpc->climbStarted); // FreeClimb let go of the wall
    EXPECT_FALSE(tpc->IsClimbing);
    // From the ground a building throw sets this parameter; from the wall it stays off.
    EXPECT_FALSE(animator->getBool("ThrowRope"));
}

// Nothing here can be roped, so the test looks at throwRope alone: one frame after the press it is
// set, one frame after the release it is cleared.
TEST_F(RopeScene, TheRopeButtonIsReadOnTheWallToo) {
    tpc->climbStarted = true;
    tpc->IsClimbing = true;
    engine.input().press("RopeButton");
    frames(1);
    EXPECT_TRUE(tpc->throwRope);
    engine.input().release("RopeButton");
    frames(1);
    EXPECT_FALSE(tpc->throwRope);
}

TEST_F(RopeScene, DeathDropsTheRopeAction) {
    building();
    ASSERT_TRUE(throwRopeAt({0, 15, 35}));
    // Two frames after the throw starts its wind-up the action must be gone, although the wind-up
    // alone would have lasted about 2 s.
    tpc->Health = 0;
    frames(2);
    EXPECT_TRUE(tpc->IsDead);
    EXPECT_FALSE(tpc->ropeIsHit || tpc->buildingHit);
    EXPECT_TRUE(ropeHidden());
}

TEST_F(RopeScene, PullsYankRigidBodiesTowardTheHeroAndEndInOneAndAHalfSeconds) {
    struct Case {
        const char* tag;
        float z;
        float mass; // 0: a static target
        bool engineSound;
        bool ropes;
        bool comesCloser; // the target, or with a destructible its broken copy
        bool destructible;
    } cases[] = {
        {"Props", 14, 50, false, true, true, false},
        {"Props", 14, 0, false, true, true, true}, // its loose copy flies at the hero
        {"TrafficCar", 14, 1500, true, true, true, false},
        {"Pedestrains", 20, 0, false, true, false, true}, // swapped for its body
        {"Props", 8, 50, false, false, false, false},     // too close to rope
    };
    // The cases share one hero, so each builds its own target and removes it and its copy before
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + std::string(" at ") + std::to_string(c.z));
        fc::GameObject* target = box("Target", {0, 0.5f, c.z}, Vec3(1), kDestructibleLayer, c.tag);
        if (c.mass > 0) target->addComponent<fc::Rigidbody>()->mass = c.mass;
        DestructibleProp* prop =
            c.destructible ? destructible(*target, std::string(c.tag) == "Pedestrains") : nullptr;
        fc::AudioSource* sound = c.engineSound ? target->addComponent<fc::AudioSource>() : nullptr;
        // Lets the new components go through their first frames before the rope reaches for them.
        frames(2);
        const Vec3 heroStart = hero->transform().position();
        messages.clear();

        ASSERT_EQ(throwRopeAt({0, 0.5f, c.z - 0.5f}), c.ropes);
        if (c.ropes) {
            // The marker hangs under the target, so the rope end follows whatever it is attached
            // to; once a destructible is swapped it has to move to the copy.
            fc::GameObject* marker = tpc->currentHitObj.get();
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->name, "HitPoint");
            EXPECT_EQ(marker->transform().parent(), &target->transform());
            // The 0.8 s here and the 0.7 s allowed below add up to the 1.5 s a pull may take.
            frames(40); // 0.8 s: the yank has happened
            if (prop) {
                ASSERT_NE(prop->replacement(), nullptr);
                EXPECT_FALSE(target->activeSelf());
                EXPECT_EQ(marker->transform().parent(), &prop->replacement()->transform())
                    << "the rope follows the copy";
            }
            if (sound) {
                EXPECT_FALSE(sound->enabled());
            }
            EXPECT_FALSE(ropeHidden());
            const float end = runUntil([&] { return !tpc->ropeIsHit; }, 1.5f);
            EXPECT_GE(end, 0);
            EXPECT_LE(end, 0.7f);
            EXPECT_TRUE(ropeHidden());
            EXPECT_FALSE(tpc->currentHitObj);
            EXPECT_FALSE(tpc->propHit || tpc->carHit || tpc->humanHit || tpc->stimulateRopeNow);
            if (sound) {
                EXPECT_TRUE(sound->enabled());
            }
            // A pull moves the target and not the hero, who may drift less than half a unit.
            EXPECT_LT(glm::distance(hero->transform().position(), heroStart), 0.5f);
            EXPECT_TRUE(upright());
        } else {
            frames(10);
            EXPECT_FALSE(tpc->ropeIsHit);
        }
        // After a swap the original is inactive and stays put, so the copy is measured. The hero
        // is near z = 0, so a positive difference means closer: a target from 14 has to end below
        // 9.
        fc::GameObject* mover = prop && prop->replacement() ? prop->replacement() : target;
        const float moved = c.z - mover->transform().position().z;
        if (c.comesCloser)
            EXPECT_GT(moved, 5);
        else
            EXPECT_LT(moved, 0.1f);
        engine.destroy(target);
        if (prop && prop->replacement()) engine.destroy(prop->replacement());
        frames(1);
    }
}

// The reticle asks the same aiming test as the throw: what it marks is what a press ropes,
// and where it marks nothing a press gives one cue however long it is held.
TEST_F(RopeScene, TheReticleMarksWhatAPressRopesAndAMissGivesOneCue) {
    fc::GameObject* reticleObj = engine.createObject("RopeReticle");
    auto* reticle = reticleObj->addComponent<RopeReticle>();
    fc::GameObject* mark = engine.createObject("Mark", &reticleObj->transform());
    auto* ring = mark->addComponent<fc::Image>();
    reticle->mark = mark->handle();
    reticle->ring = ring->handleAs<fc::Image>();
    building();
    box("Crate", {8, 0.5f, 14}, Vec3(1), kDestructibleLayer, "Props");
    box("Walker", {-8, 1, 12}, Vec3(1, 2, 1), kDestructibleLayer, "Pedestrains");
    box("StuntPoint", {-12, 10, 20}, Vec3(1), 0, "Stunt");
    frames(2);

    struct Case {
        const char* what;
        // The aim points lie on near faces. From z = 15 the tower point is about 20.6 away, under
        // 25, and the walker is about 14 away, so both are refused for distance although the aim
        // is on them.
        Vec3 heroAt, aimAt;
        RopeTargetKind kind;
    } cases[] = {
        {"tower", {0, 0, 0}, {0, 15, 35}, RopeTargetKind::Building},
        {"tower within 25", {0, 0, 15}, {0, 5, 35}, RopeTargetKind::None},
        {"crate", {0, 0, 0}, {8, 0.5f, 13.5f}, RopeTargetKind::Prop},
        {"walker within 15", {0, 0, 0}, {-8, 1, 11.5f}, RopeTargetKind::None},
        {"stunt point", {0, 0, 0}, {-12, 10, 19.5f}, RopeTargetKind::Stunt},
        {"sky", {0, 0, 0}, {0, 50, -10}, RopeTargetKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An action left from the previous case would keep the reticle hidden and the hero moving,
        // and a flight leaves him displaced, so state, position, rotation and speed are all reset
        // before aiming.
        tpc->CancelRope();
        hero->transform().setPosition(c.heroAt);
        hero->transform().setRotation(fc::Quat{1, 0, 0, 0});
        body->setVelocity(Vec3(0));
        // The same offset from the hero as in SetUp, so the view is alike wherever the case puts
        // him.
        cam->transform().setPosition(c.heroAt + Vec3(0, 2, -4));
        cam->transform().lookAt(c.aimAt);
        frames(2);
        EXPECT_TRUE(reticle->shown());
        EXPECT_EQ(reticle->marked(), c.kind);
        // Read before the press, as the reference for the flash colour after a miss.
        const fc::Color color = ring->color;

        const int misses = tpc->ropeMisses;
        engine.input().press("RopeButton");
        // Held for five frames on purpose: a miss counted per frame would raise ropeMisses by more
        // than the expected one.
        frames(5);
        engine.input().release("RopeButton");
        frames(1);
        const bool roped = c.kind != RopeTargetKind::None;
        EXPECT_EQ(tpc->ropeIsHit, roped);
        EXPECT_EQ(tpc->buildingHit, c.kind == RopeTargetKind::Building);
        EXPECT_EQ(tpc->stuntHit, c.kind == RopeTargetKind::Stunt);
        EXPECT_EQ(tpc->propHit, c.kind == RopeTargetKind::Prop);
        EXPECT_EQ(tpc->ropeMisses, misses + (roped ? 0 : 1)) << "one cue a press";
        if (roped) {
            EXPECT_FALSE(reticle->shown()) << "hidden while the rope works";
        } else {
            EXPECT_TRUE(reticle->flashing());
            EXPECT_NE(ring->color, color);
            frames(25);
            EXPECT_FALSE(reticle->flashing());
        }
    }
    // The three misses are the near tower, the near walker and the sky.
    EXPECT_EQ(ropeEventCount("miss"), 3);
}

TEST_F(RopeScene, InterruptedRopeActionsNeverHoldTheHero) {
    box("Crate", {0, 0.5f, 14}, Vec3(1), kDestructibleLayer, "Props");
    ASSERT_TRUE(throwRopeAt({0, 0.5f, 13.5f}));
    // Stopped in the middle of a pull, the sequence cannot clear its own flags, so after
    // reactivation something else has to free the hero within 2.5 s.
    hero->setActive(false); // the pull's sequence stops with the controller
    frames(10);
    hero->setActive(true);
    EXPECT_GE(runUntil([&] { return !tpc->ropeIsHit; }, 2.5f), 0);
    EXPECT_FALSE(tpc->propHit || tpc->stimulateRopeNow);
    EXPECT_TRUE(ropeHidden());

    building();
    // The crate still stands in front of the tower, but the line of aim passes it at a height of
    // almost 8, far above its top at 1.
    ASSERT_TRUE(throwRopeAt({0, 15, 35}));
    ASSERT_GE(runUntil([&] { return speed() > 40; }, 2.5f), 0);
    // Checked with no frame in between: CancelRope itself has to clear the flags, the line and the
    // animator parameter in mid-flight.
    tpc->CancelRope();
    EXPECT_FALSE(tpc->ropeIsHit || tpc->buildingHit);
    EXPECT_TRUE(ropeHidden());
    EXPECT_FALSE(animator->getBool("RopeFly"));
}

TEST_F(RopeScene, StuntFlightLetsGoSevenUnitsOutAndSailsOn) {
    box("StuntPoint", {0, 10, 30}, Vec3(1), 0, "Stunt");
    const Vec3 target{0, 10, 29.5f};
    tpc->Rope = {}; // a hero without its line gets a plain one
    ASSERT_TRUE(throwRopeAt(target));
    EXPECT_TRUE(tpc->stuntHit);
    EXPECT_GE(runUntil([&] { return speed() > 40; }, 0.1f), 0) << "stunts need no wind-up";
    ASSERT_TRUE(tpc->Rope);
    // The fixture's pointer still names the old line; without this, ropeHidden() would watch a
    // rope the controller no longer draws.
    rope = tpc->Rope.get();
    EXPECT_FALSE(ropeHidden());
    ASSERT_GE(runUntil([&] { return !tpc->ropeIsHit; }, 1.5f), 0);
    EXPECT_FALSE(tpc->stuntHit);
    // The release is tested in steps, so the hero can end somewhat inside 7: at 50 units a second
    // one frame covers a whole unit. The lower bound of 5 leaves room for that.
    EXPECT_LE(glm::distance(hero->transform().position(), target), 7.01f);
    EXPECT_GT(glm::distance(hero->transform().position(), target), 5);
    EXPECT_GT(speed(), 30); // it lets go at full speed
    EXPECT_TRUE(upright());
    EXPECT_TRUE(ropeHidden());
    EXPECT_FALSE(animator->getBool("RopeFly"));
}

TEST_F(RopeScene, GlideCheckByHeightAndTimeAloft) {
    struct Case {
        float height;
        float timer; // glidingTimer before the check
        bool glides;
        bool lands;
    } cases[] = {
        {30, 0, true, false},                             // high fall: marked 3
        {20, 0, true, false},                             // no ground within 15
        {10, 2.5f, false, false}, {4, 2.5f, false, true}, // long time aloft, ground within 6
        {4, 1.0f, false, false},                          // a short hop never lands hard
        {4, -5, false, false},                            // one landing until grounded again
    };
    // Gliding() is called directly without running frames, so the result depends on the height and
    // timer set here. At height 10 with 2.5 s aloft the ground is within 15, so no glide, yet not
    // within 6, so no landing either.
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height) + " timer " + std::to_string(c.timer));
        hero->transform().setPosition({0, c.height, 0});
        tpc->glidingTimer = c.timer;
        tpc->IsGliding = false;
        tpc->isGonaLand = false;
        tpc->Gliding();
        EXPECT_EQ(tpc->IsGliding, c.glides);
        EXPECT_EQ(tpc->isGonaLand, c.lands);
        // A landing sets the timer to -5, the starting value of the last row, and from there the
        // same height no longer lands.
        if (c.lands) {
            EXPECT_FLOAT_EQ(tpc->glidingTimer, -5);
        } else if (c.height > 26) {
            EXPECT_FLOAT_EQ(tpc->glidingTimer, 3);
        }
    }
}

TEST_F(RopeScene, HeroPushedOffARoofGlidesAndLandsHardWithACameraShake) {
    // The top lies at y = 40 and the edge at z = 5, so the hero, starting at z = 3, has two units
    // to walk before he falls.
    box("Roof", {0, 20, 0}, {10, 40, 10}, kGroundLayer);
    fc::GameObject* uiObj = engine.createObject("GamePlayUI");
    // Kept inactive while the component is added and given its camera, so it is first switched on
    // with that field already filled.
    uiObj->setActive(false);
    auto* ui = uiObj->addComponent<GamePlayUI>();
    fc::GameObject* rigObj = engine.createObject("ThirdPersonCamera");
    auto* rig = rigObj->addComponent<fc::VirtualCamera>();
    ui->thirdPersonCamera = rig->handleAs<fc::VirtualCamera>();
    uiObj->setActive(true);

    hero->transform().setPosition({0, 40.05f, 3});
    body->setVelocity(Vec3(0));
    frames(20);
    ASSERT_TRUE(tpc->IsGrounded);
    engine.input().setAxis("MoveVertical", 1); // walk forward off the edge

    bool glided = false;
    float glideFall = 0;
    const float landed = runUntil(
        [&] {
            if (tpc->IsGliding) {
                glided = true;
                // Overwritten on each gliding frame, so it ends up with the last fall speed of the
                // glide, after the speed has settled.
                glideFall = body->velocity().y;
            }
            return tpc->isGonaLand;
        },
        5);
    ASSERT_GE(landed, 0);
    EXPECT_TRUE(glided);
    EXPECT_NEAR(glideFall, -15, 1);
    // The landing starts in the air: above 0.5 the hero has not touched down yet, and 6.5 is the
    // ground reach of 6 with some slack.
    const float height = hero->transform().position().y;
    EXPECT_GT(height, 0.5f);
    EXPECT_LE(height, 6.5f);
    EXPECT_EQ(ropeEventCount("hardLanding"), 1);

    frames(60); // 1.2 s
    EXPECT_FLOAT_EQ(rig->noise.amplitudeGain, 0);
    frames(10); // past 1.3 s
    EXPECT_FLOAT_EQ(rig->noise.amplitudeGain, 4);
    // This brings the count to 100 frames or 2 s, past the end of the shake at 1.3 + 0.5 = 1.8 s.
    frames(30); // the shake lasts 0.5 s
    EXPECT_FLOAT_EQ(rig->noise.amplitudeGain, 0);
    EXPECT_TRUE(tpc->IsGrounded);
    EXPECT_EQ(ropeEventCount("hardLanding"), 1);
}

// The threshold counts colliders while the fires count destructibles. One plain prop and one with
// two colliders make three colliders, so the blast happens, but it burns two objects; two plain
// props stay below three and nothing burns.
TEST_F(RopeScene, LandingBlastBurnsOnlyWithThreeCollidersInReach) {
    struct Case {
        const char* name;
        int props;         // one-collider props beside the hero
        bool twoColliders; // plus one prop carrying two colliders
        bool onParent;     // the props' destructible sits on a parent object
        int fires;         // objects set on fire
    } cases[] = {
        {"two props", 2, false, false, 0},
        {"three props", 3, false, false, 3},
        {"a prop with two colliders and one more", 1, true, false, 2},
        {"three children of destructibles", 3, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<fc::GameObject*> made;
        std::vector<DestructibleProp*> catchers;
        for (int i = 0; i < c.props; ++i) {
            // The props stand at x = 3, 5 and 7, the farthest under 8 from the hero and so well
            // inside the radius of 15.
            fc::GameObject* prop =
                box("Prop", {3.0f + 2 * i, 0.5f, 3}, Vec3(1), kDestructibleLayer, "Props");
            fc::GameObject* owner = prop;
            // The collider stays on the child while the destructible sits on its parent, so the
            // blast has to search upward from what it hits. The parent goes into the list, and
            // destroying it takes the child along.
            if (c.onParent) {
                owner = engine.createObject("PropRoot");
                prop->transform().setParent(&owner->transform());
            }
            catchers.push_back(destructible(*owner, false));
            made.push_back(owner);
        }
        if (c.twoColliders) {
            fc::GameObject* wide = box("Wide", {-3, 0.5f, 3}, Vec3(1), kDestructibleLayer, "Props");
            wide->addComponent<fc::BoxCollider>()->center = {0, 1, 0};
            catchers.push_back(destructible(*wide, false));
            made.push_back(wide);
        }
        frames(1);
        tpc->startSequence(tpc->DestroyInRadius(15, 1.3f));
        // 60 frames are 1.2 s, just short of the 1.3 s delay; the ten frames after the first check
        // bring it to 1.4 s.
        frames(60);
        const auto burnt = [&] {
            int n = 0;
            for (DestructibleProp* f : catchers)
                n += f->replacement() != nullptr;
            return n;
        };
        EXPECT_EQ(burnt(), 0) << "before 1.3 s";
        frames(10);
        EXPECT_EQ(burnt(), c.fires);
        // The copies are reached through the catchers, which live on the objects destroyed next,
        // so the copies have to go first.
        for (DestructibleProp* f : catchers)
            if (f->replacement()) engine.destroy(f->replacement());
        for (fc::GameObject* o : made)
            engine.destroy(o);
        frames(1);
    }
}

} // namespace
