// The rope launcher in a small street: a hero with its powers component, the spiral and the
// hand it lends, a wall or a vehicle ahead, and probes standing in for the vehicles' own
// rope reactions.
#include "CoreFixture.h"

#include "hero/IceHeroPlayer.h"
#include "hero/Player.h"
#include "hero/RopeButton.h"
#include "hero/RopeCatch.h"
#include "hero/RopeCatchable.h"
#include "platform/core/Trace.h"
#include "platform/render/LineRenderer.h"

#include <functional>

using fc::Vec3;

namespace {

// Stands in for Patrol and WayPointsMovement (typed) and HelicopterMoving and HelicopterIce
// (by name).
class CatchProbe : public fc::Component, public RopeCatchable {
    FC_COMPONENT(CatchProbe, fc::Component)
public:
    // Operation name and argument of each call, in the order received; both the typed and the
    // by-name route end up here.
    std::vector<std::pair<std::string, std::string>> calls;
    void MoveToPlayer(const Vec3& target, const Vec3& hit) override {
        // Packs both vectors into one string, so a typed call is recorded in the same form as a
        // by-name call and readRopeCatchArg can unpack either.
        calls.emplace_back("MoveToPlayer", ropeCatchArg(target, hit));
    }
    void MoveTowardsPlayer(const std::string& a) { calls.emplace_back("MoveTowardsPlayer", a); }
    void CheckLevel() { calls.emplace_back("CheckLevel", ""); }
};

// Registers the two operations that are called by name. MoveToPlayer is left out because it is
// reached through the RopeCatchable interface.
void CatchProbe::describe(fc::ClassBuilder<CatchProbe>& c) {
    c.op("MoveTowardsPlayer", &CatchProbe::MoveTowardsPlayer);
    c.op("CheckLevel", &CatchProbe::CheckLevel);
}

constexpr int kVehicleLayer = 16;

// A hero and a separate launcher object, joined by the parts the launcher copies from the hero's
// IceHeroPlayer. Time in these tests moves through step(), which advances the engine and the clock
// together, so measured durations stay true even when game time is stopped.
class Launcher : public herotest::HeroWorld {
protected:
    Hero h;
    IceHeroPlayer* powers = nullptr;
    Player* launcher = nullptr;
    fc::LineRenderer* rope = nullptr;
    fc::GameObject* spiralParent = nullptr;
    fc::GameObject* spiral = nullptr;
    fc::GameObject* hand = nullptr;
    fc::GameObject* speedEffect = nullptr;
    std::vector<nlohmann::json> events; // "launcher" and "message" trace records
    // Already at about 0.3 when a test body begins, so tests compare differences and not the value
    // itself.
    float clock = 0;                    // real seconds since the fixture was built

    void SetUp() override {
        // Installed before any object exists, so events raised during setup are kept too. The sink
        // captures this, which is why TearDown has to replace it before the fixture goes away.
        fc::setTraceSink([this](std::string_view type, nlohmann::json fields) {
            fields["type"] = std::string(type);
            fields["at"] = clock;
            if (type == "launcher" || type == "message") events.push_back(std::move(fields));
        });
        ground();
        h = hero();
        // Creates a child of the hero at roughly hand height, slightly right and in front.
        const auto child = [&](const char* name, bool active = true) {
            fc::GameObject* o = engine.createObject(name, &h.object->transform());
            o->transform().setLocalPosition({0.3f, 1.35f, 0.35f});
            o->setActive(active);
            return o;
        };
        hand = child("LineStartPoint");
        spiralParent = child("SpiralParent");
        spiral = engine.createObject("RopeSpiral", &spiralParent->transform());
        spiral->setActive(false);
        speedEffect = child("SpeedEffect", false);
        // The powers component needs its references before the frames at the end of SetUp run,
        // because the launcher copies them from it there.
        powers = h.object->addComponent<IceHeroPlayer>();
        powers->SpiralParent = spiralParent->handle();
        powers->RopeSpiral = spiral->handle();
        powers->LineStartPoint = hand->handle();

        fc::GameObject* lo = engine.createObject("RopeLauncher");
        launcher = lo->addComponent<Player>();
        // The rope can hit layer 0, buildings and vehicles. The street's own layer and the enemy
        // layer 11 are not named here.
        launcher->ropeLayerMask = 1 << 0 | 1 << herotest::kBuildingLayer | 1 << kVehicleLayer;
        rope =
            engine.createObject("LauncherRope", &lo->transform())->addComponent<fc::LineRenderer>();
        launcher->Rope = rope->handleAs<fc::LineRenderer>();
        launcher->SpeedEffect = speedEffect->handle();
        step(0.3f); // "GetPlayer" has copied the hero's parts
    }
    void TearDown() override { fc::setTraceSink({}); }

    void step(float seconds) {
        // Rounds to the nearest whole frame. Without the added half, a product just under 1 for a
        // single 1/60 step would be cut to 0 frames and until() would poll without moving time on.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.frame(1.0f / 60);
            clock += 1.0f / 60;
        }
    }
    // Runs frames until `done` holds; the seconds it took, or -1 after `limit`.
    float until(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += 1.0f / 60) {
            // Tested before stepping, so a condition that already holds returns 0 and costs no
            // frame.
            if (done()) return t;
            step(1.0f / 60);
        }
        // The last step has not been tested yet, so it gets one more look before the wait counts
        // as failed.
        return done() ? limit : -1;
    }
    bool ropeHidden() const {
        // A hidden rope is one with both ends at the origin, not a disabled renderer. at() throws
        // if the line has fewer than two points.
        return rope->positions.at(0) == Vec3(0) && rope->positions.at(1) == Vec3(0);
    }
    bool animBool(const char* name) {
        return h.object->getComponent<fc::Animator>()->getBool(name);
    }
    // Finds the first record of that name, or null. The pointer goes into the events vector, so it
    // must be used before another step can append to it.
    const nlohmann::json* event(const std::string& name) const {
        for (const auto& e : events)
            if (e.value("event", "") == name) return &e;
        return nullptr;
    }
};

TEST_F(Launcher, ThrowAtAWallFliesTheHeroToItAndSetsItDownFacingTheThrow) {
    box("Wall", {0, 10, 25}, {20, 20, 2}, herotest::kBuildingLayer, "Building"); // face at z 24
    // The test assigns no hero, so this shows that the launcher found it during SetUp.
    ASSERT_EQ(launcher->PlayerObject.get(), h.object);
    ASSERT_TRUE(launcher->RopeButtonCanClick);

    launcher->ThrowRope();
    EXPECT_FALSE(launcher->RopeButtonCanClick);
    EXPECT_TRUE(animBool("ThrowRope"));
    step(0.4f); // the wind-up: nothing shot yet
    EXPECT_FALSE(spiral->activeSelf());

    float longestSpiral = 0;
    // The condition also samples the spiral's length each frame. The maximum has to be collected
    // on the way, since the scale is back to 1 by the time the flight starts.
    const float flying = until(
        [&] {
            longestSpiral = std::max(longestSpiral, spiral->transform().localScale().z);
            return launcher->SetRope;
        },
        0.5f);
    // until() gives -1 on a timeout, so any value from 0 up means that the flight began.
    ASSERT_GE(flying, 0) << "no flight";
    EXPECT_GT(longestSpiral, 1.5f) << "the spiral grows out of the hand";
    EXPECT_FALSE(spiral->activeSelf());
    // The spiral leaves its parent while it is shot, so it has to be hung back under the hand for
    // the next throw.
    EXPECT_EQ(spiral->transform().parent(), &spiralParent->transform());
    EXPECT_FLOAT_EQ(spiral->transform().localScale().z, 1);
    EXPECT_NEAR(launcher->TargetPoint.z, 24, 0.05f);
    EXPECT_NEAR(launcher->TargetPoint.y, Player::kAimHeight, 0.05f);
    EXPECT_FALSE(launcher->IsInFlying) << "a \"Building\" is no climbable launcher target";
    EXPECT_TRUE(animBool("CanFly"));

    step(0.1f);
    EXPECT_TRUE(speedEffect->activeSelf());
    EXPECT_FALSE(ropeHidden());
    EXPECT_NEAR(glm::distance(rope->positions[0], hand->transform().position()), 0, 0.5f);

    ASSERT_GE(until([&] { return !launcher->SetRope; }, 1.5f), 0) << "never arrived";
    const Vec3 at = h.position();
    // Together with the next line, the hero must stop in front of the wall's face at 24 and at
    // most 1.5 units short of it.
    EXPECT_GT(at.z, 22.5f);
    EXPECT_LT(at.z, 24);
    EXPECT_NEAR(at.y, Player::kArrivalLift, 0.15f);
    // The dot product of two unit vectors; above 0.999 means within about 2.6 degrees of straight
    // ahead.
    EXPECT_GT(glm::dot(h.object->transform().forward(), fc::kForward), 0.999f);
    EXPECT_TRUE(ropeHidden());
    EXPECT_FALSE(speedEffect->activeSelf());
    EXPECT_TRUE(launcher->RopeButtonCanClick);
    EXPECT_FALSE(animBool("CanFly"));
    EXPECT_FALSE(animBool("ThrowRope"));
    EXPECT_TRUE(h.object->getComponent<fc::Animator>()->applyRootMotion);
    ASSERT_NE(event("arrive"), nullptr);
}

// Measures the time from the throw to the start of the flight: a fixed 0.5 s wind-up plus a delay
// chosen by the tag of what was hit. A "Props" target should start at 0.7 s, an "Untagged" one at
// 0.55 s.
TEST_F(Launcher, TheHitTagSetsTheDelayAndWhetherTheFlightCountsAsFlying) {
    struct Case {
        const char* tag;
        float delay;
        bool flying;
    } cases[] = {{"FreeClimb", 0.2f, true}, {"Props", 0.2f, true}, {"Untagged", 0.05f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        fc::GameObject* wall = box("Target", {0, 1, 40}, {6, 6, 2}, 0, c.tag);
        step(0.05f);
        // The previous case left the hero at its target, so each case starts again from the
        // origin.
        h.object->transform().setPosition({0, 0, 0});
        launcher->ThrowRope();
        const float flying = until([&] { return launcher->SetRope; }, 1.5f);
        // The tolerance is a little over two frames, which still tells 0.55 from 0.7.
        EXPECT_NEAR(flying, 0.5f + c.delay, 0.04f);
        EXPECT_EQ(launcher->IsInFlying, c.flying);
        // The flight has to finish before the next case, because arriving is what frees the
        // launcher for another throw.
        ASSERT_GE(until([&] { return !launcher->SetRope; }, 2), 0);
        EXPECT_FALSE(launcher->IsInFlying);
        engine.destroy(wall);
        step(0.1f);
    }
}

TEST_F(Launcher, CaughtVehiclesGetTheHeroAndHitPointThroughTheirOwnOperations) {
    struct Case {
        const char* tag;
        // When set, the hit collider is a child and the receiver sits on its parent, so the
        // launcher has to look above the object it hit.
        bool receiverOnParent;
        std::vector<std::string> ops;
    } cases[] = {
        {"Car", false, {"MoveToPlayer"}},
        {"GangsterCar", true, {"MoveToPlayer"}},
        {"Helicopter", false, {"MoveTowardsPlayer", "CheckLevel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        fc::GameObject* body = box("Vehicle", {0, 1, 15}, {3, 2, 4}, kVehicleLayer, c.tag);
        fc::GameObject* owner = body;
        if (c.receiverOnParent) {
            owner = engine.createObject("Van");
            body->transform().setParent(&owner->transform());
        }
        auto* probe = owner->addComponent<CatchProbe>();
        step(0.05f);
        launcher->ThrowRope();
        // Waits for the first call alone. The size check that follows then requires a helicopter's
        // second operation to arrive in the same frame.
        ASSERT_GE(until([&] { return !probe->calls.empty(); }, 1), 0);
        // Must be an ASSERT, since the loop below indexes calls by the expected count.
        ASSERT_EQ(probe->calls.size(), c.ops.size());
        for (size_t i = 0; i < c.ops.size(); ++i)
            EXPECT_EQ(probe->calls[i].first, c.ops[i]);
        Vec3 target, hit;
        // The first call carries the two points; CheckLevel is recorded with an empty argument.
        ASSERT_TRUE(readRopeCatchArg(probe->calls[0].second, target, hit));
        EXPECT_NEAR(glm::distance(target, h.position()), 0, 0.01f);
        // The box is centred at 15 and 4 deep, so its near face is at 13.
        EXPECT_NEAR(hit.z, 13, 0.05f);
        EXPECT_FALSE(launcher->SetRope) << "a catch moves the vehicle, not the hero";
        EXPECT_TRUE(launcher->RopeButtonCanClick);
        EXPECT_FALSE(animBool("ThrowRope"));
        EXPECT_FALSE(ropeHidden()) << "the rope stays out until the vehicle lets go";
        // The probe does nothing with a catch, so the test puts the rope away itself before the
        // next case.
        launcher->ResetRope();
        engine.destroy(owner);
        step(0.1f);
    }
}

TEST_F(Launcher, ACatchNobodyReceivesHidesItsRopeHalfASecondLater) {
    box("PatrolCar", {0, 1, 15}, {3, 2, 4}, kVehicleLayer, "Car");
    launcher->ThrowRope();
    ASSERT_GE(until([&] { return event("catch") != nullptr; }, 1), 0);
    // The default of -1 keeps a record without the field apart from one that reports zero
    // receivers.
    EXPECT_EQ(event("catch")->value("received", -1), 0);
    EXPECT_FALSE(ropeHidden());
    // This wait and the next one bracket the hiding: still out after 0.4 s, gone by 0.6 s.
    step(0.4f);
    EXPECT_FALSE(ropeHidden());
    step(0.2f);
    EXPECT_TRUE(ropeHidden());
}

// Follows the three steps of a miss with game time stopped: nothing found at 0.5 s, the spiral
// back in the hand at 1 s, the button free at 1.5 s. Timers on game time would stand still here
// and each wait would run out.
TEST_F(Launcher, AThrowAtNothingResetsOnRealTimeEvenWhilePaused) {
    engine.time().timeScale = 0;
    launcher->ThrowRope();
    const float thrown = clock;
    ASSERT_GE(until([&] { return event("miss") != nullptr; }, 1), 0);
    EXPECT_NEAR(clock - thrown, 0.5f, 0.04f);
    EXPECT_TRUE(spiral->activeSelf());
    // Still loose in the scene, because the shot took it off the hand and the reset has not
    // happened yet.
    EXPECT_EQ(spiral->transform().parent(), nullptr);

    ASSERT_GE(until([&] { return !spiral->activeSelf(); }, 1), 0);
    EXPECT_NEAR(clock - thrown, 1, 0.04f);
    EXPECT_EQ(spiral->transform().parent(), &spiralParent->transform());
    EXPECT_EQ(spiral->transform().localPosition(), Vec3(0));
    EXPECT_FALSE(animBool("ThrowRope"));
    // The button stays blocked for another half second after the spiral has returned.
    EXPECT_FALSE(launcher->RopeButtonCanClick);

    ASSERT_GE(until([&] { return launcher->RopeButtonCanClick; }, 1), 0);
    EXPECT_NEAR(clock - thrown, 1.5f, 0.04f);
    EXPECT_EQ(h.position(), Vec3(0)) << "nothing to fly to";
}

TEST_F(Launcher, MoveTowardsPlayerYanksAnEnemyAndMoveDoesItAgainASecondLater) {
    fc::GameObject* enemy = box("Thug", {0, 3, 10}, {1, 2, 1}, 11);
    auto* body = enemy->addComponent<fc::Rigidbody>();
    body->isKinematic = true;
    // Without gravity the body's speed comes from the yank alone, so it can be compared with a
    // computed value.
    body->useGravity = false;
    body->mass = 50;
    step(0.05f);
    // No throw happens in this test, so the line gets points away from the origin; otherwise
    // hiding it would change nothing that could be checked.
    rope->positions = {Vec3(1), Vec3(2)};

    launcher->MoveTowardsPlayer({0, 3, 0}, enemy);
    // The yank has to switch the body to dynamic, because an impulse does not move a kinematic
    // one.
    EXPECT_FALSE(body->isKinematic);
    // Impulse (target - position) x 50 on 50 kg: 1 m/s per metre to the target.
    EXPECT_NEAR(body->velocity().z, -10, 0.01f);
    step(0.4f);
    EXPECT_FALSE(ropeHidden());
    step(0.2f);
    EXPECT_TRUE(ropeHidden());

    // Stops the enemy and puts it back, so that any new speed must come from the second yank.
    body->setVelocity(Vec3(0));
    enemy->transform().setPosition({0, 3, 10});
    step(0.05f);
    launcher->MoveByName("Thug");
    // Nothing yet at 0.9 s; the yank has to come before 1.05 s.
    step(0.9f);
    EXPECT_NEAR(body->velocity().z, 0, 0.01f);
    step(0.15f);
    EXPECT_LT(body->velocity().z, -5);

    // An unknown enemy and text that is not JSON must both be ignored. There is no expectation
    // here: the test fails if either call throws.
    launcher->MoveTowardsPlayerByName(R"({"target": [0, 1, 0], "enemy": "Nobody"})");
    launcher->MoveTowardsPlayerByName("not json");
}

TEST_F(Launcher, TheButtonThrowsWhenAllowedAndHoldsTheFlightOnlyWhilePressed) {
    // The near face is at 44, far enough for the button to be let go in mid-flight.
    box("Wall", {0, 10, 45}, {20, 20, 2}, herotest::kBuildingLayer, "Building");
    fc::GameObject* ui = engine.createObject("LauncherButton");
    auto* button = ui->addComponent<RopeButton>();
    button->launcher = launcher->handleAs<Player>();

    button->pointerDown({});
    EXPECT_FALSE(launcher->RopeButtonCanClick) << "the press threw";
    ASSERT_GE(until([&] { return launcher->SetRope; }, 1), 0);
    step(0.2f);
    button->pointerUp({}, true);
    EXPECT_FALSE(launcher->SetRope);
    const float stoppedAt = h.position().z;
    step(0.3f);
    EXPECT_NEAR(h.position().z, stoppedAt, 0.5f) << "a released button stops the flight";

    button->pointerDown({});
    // No frame runs between the press and this check, so the flight resumes at once, without a new
    // wind-up.
    EXPECT_TRUE(launcher->SetRope) << "a press goes on toward the same wall";
    ASSERT_GE(until([&] { return !launcher->SetRope; }, 2), 0);
    EXPECT_GT(h.position().z, 42);
    // The second press has had no pointerUp, so the button still counts as held until hiding
    // releases it.
    ui->setActive(false); // hidden while held: lets go
    EXPECT_FALSE(button->held());
}

TEST_F(Launcher, ASecondLauncherRemovesItselfAndNoHeroLeavesTheButtonFree) {
    fc::GameObject* other = engine.createObject("SecondLauncher");
    other->addComponent<Player>();
    step(0.05f);
    // Just the component goes; its object stays and can still be asked for it.
    EXPECT_EQ(other->getComponent<Player>(), nullptr);
    EXPECT_EQ(Player::Instance(), launcher);

    launcher->PlayerObject = {};
    launcher->ThrowRope();
    // Longer than the 0.5 s wind-up, so a flight would have started by now if a hero were needed
    // nowhere.
    step(0.6f);
    EXPECT_TRUE(launcher->RopeButtonCanClick);
    EXPECT_FALSE(launcher->SetRope);
}

} // namespace
