// Walkers, patrol cars and waypoint vehicles on a small street: a 60 m square of ground that
// is both a physics floor and the navigation mesh, frames of 1/60 s, and a stand-in rope
// launcher that counts the times a pull hides its rope.
#include "combat/AddForceTowardPlayer.h"
#include "combat/CustomChase.h"
#include "combat/FollowScript.h"
#include "combat/GangsterWalk.h"
#include "combat/MoveTowardsPlayer.h"
#include "combat/Patrol.h"
#include "combat/PedestrianWalk.h"
#include "combat/WayPointsMovement.h"
#include "hero/IceHeroPlayer.h"
#include "hero/Player.h"
#include "level/LevelManager.h"
#include "level/RopeCatchArg.h"
#include "level/RopeLauncher.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using fc::Vec3;

namespace {

// It is a component and a RopeLauncher at once, so it can sit on a scene object and still receive
// ResetRope through the interface that the vehicles call when their pull ends.
class LauncherProbe : public fc::Component, public RopeLauncher {
    FC_COMPONENT(LauncherProbe, fc::Component)
public:
    int resets = 0;
    void ResetRope() override { ++resets; }
};

void LauncherProbe::describe(fc::ClassBuilder<LauncherProbe>&) {}

constexpr float kStep = 1.0f / 60;

// Height is left out because route points lie on the ground while some vehicles rest above it,
// such as the van at 0.92.
float flat(const Vec3& a, const Vec3& b) {
    return glm::length(fc::Vec2(a.x - b.x, a.z - b.z));
}

fc::EngineConfig walkersConfig() {
    fc::EngineConfig c;
    c.assetDir = FC_TEST_ASSET_DIR;
    return c;
}

// The engine is the first member, so it exists by the time the constructor builds the ground and
// the launcher in it. Each test gets its own engine and starts with an empty street.
class Street : public ::testing::Test {
protected:
    fc::Engine engine{walkersConfig()};
    LauncherProbe* launcher = nullptr;

    Street() {
        fc::GameObject* g = engine.createObject("Street");
        g->setLayer(8);
        // The box is 1 thick and centred at -0.5, so its top is at height 0, where the tests put
        // their route points.
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<fc::BoxCollider>()->size = {60, 1, 60};
        g->addComponent<fc::NavGeometry>()->size = {60, 1, 60};
        launcher = engine.createObject("RopeLauncher")->addComponent<LauncherProbe>();
    }

    void run(float seconds, const std::function<void()>& each = {}) {
        // Adding a half rounds to the nearest frame. Plain truncation could lose one when the
        // division falls just under a whole number; 0.45 s is meant to be 27 frames.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.frame(kStep);
            if (each) each();
        }
    }
    // Returns the seconds that passed before the condition held, 0 if it held at once, and -1 if
    // it did not within the limit. Callers therefore check for a result of at least 0 before using
    // it.
    float until(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return t;
            engine.frame(kStep);
        }
        // The loop tests before each frame, so the state after the last frame is looked at here.
        return done() ? limit : -1;
    }
    // The handles come back in the order of the positions, which is the order in which a walker
    // visits them. The engine owns the point objects.
    std::vector<fc::Handle<fc::GameObject>> route(const std::vector<Vec3>& at) {
        std::vector<fc::Handle<fc::GameObject>> out;
        for (size_t i = 0; i < at.size(); ++i) {
            fc::GameObject* p = engine.createObject("Point" + std::to_string(i));
            p->transform().setPosition(at[i]);
            out.push_back(p->handle());
        }
        return out;
    }
    // A walker or a car body at `at` with its agent; the caller adds the walker component.
    fc::GameObject* mover(const char* name, const Vec3& at, bool kinematic = true) {
        fc::GameObject* o = engine.createObject(name);
        o->transform().setPosition(at);
        auto* body = o->addComponent<fc::Rigidbody>();
        body->isKinematic = kinematic;
        body->mass = 1000;
        auto* box = o->addComponent<fc::BoxCollider>();
        // The box is 1 high and centred at 0.6, so it spans 0.1 to 1.1 and its underside clears
        // the ground.
        box->size = {1.8f, 1, 3.6f};
        box->center = {0, 0.6f, 0};
        auto* agent = o->addComponent<fc::NavMeshAgent>();
        // At 40 units a second squared the agent reaches its 8 units a second in 0.2 s, so nearly
        // all of a leg is driven at full speed.
        agent->speed = 8;
        agent->acceleration = 40;
        return o;
    }
    fc::GameObject* boosters(fc::GameObject& on) {
        return engine.createObject("Boosters", &on.transform());
    }
};

// The three sides are each about 16 units long, roughly two seconds at the movers' speed, so five
// visits fit well into the twenty seconds that expectLoop allows.
const std::vector<Vec3> kTriangle{{8, 0, 0}, {-6, 0, 8}, {-6, 0, -8}};

// The loop the three walkers share: each point in turn, the next one taken once the agent is
// within half a unit, and round again.
template <class Walker>
void expectLoop(fc::Engine& engine, const std::vector<fc::Handle<fc::GameObject>>& pts,
                fc::GameObject* o) {
    // The points are assigned before the first frame runs, so the walker already has its route
    // when it starts.
    auto* w = o->addComponent<Walker>();
    w->points = pts;
    std::vector<int> visits;
    std::vector<float> leftAtSwitch;
    fc::NavMeshAgent* agent = o->getComponent<fc::NavMeshAgent>();
    // No real destination is this far away, so the first one always counts as a change. The test
    // against 1e8 below then leaves that first change out of the switch distances, as no point had
    // been approached before it.
    Vec3 last{1e9f};
    float lastLeft = 0;
    for (int i = 0; i < 60 * 20 && visits.size() < 5; ++i) {
        engine.frame(kStep);
        // Without a path the destination tells nothing about the route, so such frames are passed
        // over.
        if (!agent->hasPath()) continue;
        const Vec3 d = agent->destination();
        // A changed destination is the sign that the walker has moved on. The new one is matched
        // against the points by position to learn its index.
        if (glm::distance(d, last) > 0.01f) {
            for (size_t k = 0; k < pts.size(); ++k)
                if (glm::distance(pts[k]->transform().position(), d) < 0.01f)
                    visits.push_back(static_cast<int>(k));
            if (last.x < 1e8f) leftAtSwitch.push_back(lastLeft);
            last = d;
        }
        // This is stored after the check for a change, so at a switch lastLeft still holds the
        // distance to the old point from the frame before.
        lastLeft = flat(o->transform().position(), d);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
    // The distance was taken one frame before the switch, in which the agent can travel 8 / 60,
    // about 0.13 units. The limit is therefore about 0.63 and not 0.5.
    for (float left : leftAtSwitch)
        EXPECT_LT(left, 0.5f + 8 * kStep) << "moved on only once nearly there";
    // Braking is off so that the agent does not slow down at each point of an endless loop.
    EXPECT_FALSE(agent->autoBraking);
}

// The walkers share one street and the earlier ones keep going while the next is tested, so they
// start 3 units apart.
TEST_F(Street, EachLoopWalkerGoesRoundItsPointsInOrder) {
    expectLoop<Patrol>(engine, route(kTriangle), mover("PatrolCar", {0, 0, 0}));
    expectLoop<PedestrianWalk>(engine, route(kTriangle), mover("Walker", {0, 0, 3}));
    expectLoop<GangsterWalk>(engine, route(kTriangle), mover("Gangster", {0, 0, -3}));
}

TEST_F(Street, ALoopOfNoneOrOnePointStandsStillAndSaysSoOnce) {
    fc::LogCapture log;
    fc::GameObject* empty = mover("EmptyLoop", {-10, 0, 0});
    empty->addComponent<PedestrianWalk>();
    fc::GameObject* single = mover("OnePointLoop", {10, 0, 0});
    // The single point is 10 units away, so standing still shows that the patrol does not even
    // drive to it.
    single->addComponent<Patrol>()->points = route({{10, 0, 10}});
    run(2);
    EXPECT_NEAR(flat(empty->transform().position(), {-10, 0, 0}), 0, 0.01f);
    EXPECT_NEAR(flat(single->transform().position(), {10, 0, 0}), 0, 0.01f);
    // Two seconds are 120 frames, yet there is one error for each of the two objects: the
    // complaint is not repeated every frame.
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "\"EmptyLoop\""));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "\"OnePointLoop\""));
}

// The catch hands the car from its agent to physics, and the release hands it back. The test
// follows both changes on the clock: rope let go after about 0.5 s, on the road again after 4.5 s.
TEST_F(Street, ACaughtPatrolCarFliesLooseAndDrivesItsLoopAgain4point5SecondsLater) {
    fc::GameObject* car = mover("PatrolCar", {0, 0, 0});
    fc::GameObject* fx = boosters(*car);
    auto* patrol = car->addComponent<Patrol>();
    patrol->points = route({{0, 0, 20}, {0, 0, -20}});
    patrol->Boosters = fx->handle();
    fc::GameObject* hero = engine.createObject("Hero");
    hero->tag = "Player";
    hero->transform().setPosition({6, 0, 0});
    // The box is 20 high and 60 long, so a car thrown upward or a little sideways still runs into
    // it.
    hero->addComponent<fc::BoxCollider>()->size = {1, 20, 60}; // the explosion lifts the car
    run(0.5f);
    auto* body = car->getComponent<fc::Rigidbody>();
    auto* agent = car->getComponent<fc::NavMeshAgent>();
    ASSERT_TRUE(agent->hasPath());

    // The catch point lies one unit from the car on the side away from the hero, so a blast there
    // drives the car toward him along +x.
    const Vec3 from = car->transform().position();
    // The launcher's named form reads the same catch as its typed call.
    ASSERT_TRUE(car->sendMessage("MoveToPlayer", ropeCatchArg({6, 0, 0}, from + Vec3(-1, 0, 0))));
    EXPECT_TRUE(patrol->CanMoveToPlayer);
    EXPECT_FALSE(fx->activeSelf());
    // The body has to stop being kinematic for the pull to move it, and the agent has to be off or
    // it would go on steering the same object.
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(agent->enabled());
    // The rope is still held at 0.45 s and has been let go, once, at 0.55 s.
    run(0.45f);
    EXPECT_EQ(launcher->resets, 0);
    EXPECT_GT(car->transform().position().x, from.x + 1) << "yanked toward the hero";
    run(0.1f);
    EXPECT_EQ(launcher->resets, 1);
    run(1);
    EXPECT_EQ(patrol->HitToPlayerCount, 1) << "it struck the hero on its way";

    run(2.9f); // 4.45 s after the catch: still loose
    EXPECT_TRUE(patrol->CanMoveToPlayer);
    EXPECT_FALSE(fx->activeSelf());
    // This brings the time since the catch to 4.55 s, just past the release.
    run(0.1f);
    EXPECT_FALSE(patrol->CanMoveToPlayer);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(agent->enabled());
    const Vec3 back = car->transform().position();
    run(1);
    EXPECT_TRUE(agent->hasPath()) << "on its loop again";
    // A second of driving at up to 8 units a second must show more than 3 units, which leaves room
    // for getting up to speed and for a turn.
    EXPECT_GT(flat(car->transform().position(), back), 3);
}

TEST_F(Street, ACaughtWalkerStaysALooseBody) {
    fc::GameObject* w = mover("Walker", {0, 0, 0}, true);
    auto* walk = w->addComponent<PedestrianWalk>();
    walk->points = route(kTriangle);
    run(0.5f);
    // The hero's position and the point of the catch are passed directly, without a hero in the
    // scene. The velocity is checked before any frame runs, so the push must be given inside this
    // call.
    walk->MoveTowardsPlayer({0, 0, 10}, {0, 1, 0});
    EXPECT_FALSE(w->getComponent<fc::Rigidbody>()->isKinematic);
    EXPECT_FALSE(w->getComponent<fc::NavMeshAgent>()->enabled());
    EXPECT_GT(w->getComponent<fc::Rigidbody>()->velocity().z, 0.3f);
    run(0.6f);
    EXPECT_EQ(launcher->resets, 1);
    // After 6.6 s in all the patrol car above would have been driving again. This walker has no
    // such release and stays under physics with its agent off.
    run(6);
    EXPECT_TRUE(walk->CanMoveToPlayer);
    EXPECT_FALSE(w->getComponent<fc::NavMeshAgent>()->enabled());
}

// A gangster vehicle moved by its character controller, resting on the street.
class Waypoints : public Street {
protected:
    // These point into the van that SetUp built last. The engine owns it, and a test that destroys
    // it sets van to null as the sign that SetUp must run again before the next pass.
    fc::GameObject* van = nullptr;
    fc::GameObject* fx = nullptr;
    WayPointsMovement* move = nullptr;

    void SetUp() override {
        van = engine.createObject("GangsterCar");
        // The controller is 1.8 high, so its middle rests 0.9 above the ground, and the extra 0.02
        // keeps it just clear.
        van->transform().setPosition({0, 0.92f, 0});
        auto* body = van->addComponent<fc::Rigidbody>();
        body->isKinematic = true;
        body->mass = 1000;
        // The collider sits on a child while the body, the controller and the movement are on the
        // parent.
        fc::GameObject* shell = engine.createObject("Body", &van->transform());
        auto* box = shell->addComponent<fc::BoxCollider>();
        box->size = {1.8f, 1, 3.6f};
        auto* controller = van->addComponent<fc::CharacterController>();
        controller->radius = 0.9f;
        controller->height = 1.8f;
        fx = boosters(*van);
        move = van->addComponent<WayPointsMovement>();
        move->Boosters = fx->handle();
        move->patrolSpeed = 6;
    }
};

TEST_F(Waypoints, PausesAtEachWaypointThenTurnsToTheNextAndStopsAfterTheLastWithoutLoop) {
    move->waypoint = route({{0, 0, 6}, {6, 0, 6}});
    move->pauseDuration = 2;
    move->loop = false;
    // The van has 5.5 units to go before it is within half a unit, about 0.92 s at 6 units a
    // second. That falls inside the 0.15 allowed around one second.
    const float reached = until(
        [&] {
            return flat(van->transform().position(), {0, 0, 6}) < 0.5f;
        },
        3);
    ASSERT_GE(reached, 0);
    EXPECT_NEAR(reached, 1, 0.15f);
    EXPECT_NEAR(van->transform().position().y, 0.92f, 0.1f) << "kept at its own height";
    EXPECT_GT(glm::dot(van->transform().forward(), fc::kForward), 0.95f);
    const Vec3 at = van->transform().position();
    // The index stays on the reached waypoint during the pause: still 0 at 1.9 s, and 1 at 2.1 s
    // when the two seconds are over.
    run(1.9f);
    EXPECT_LT(flat(van->transform().position(), at), 0.01f) << "waiting out its pause";
    EXPECT_EQ(move->currentWaypoint, 0);
    run(0.2f);
    EXPECT_EQ(move->currentWaypoint, 1);
    run(0.5f);
    EXPECT_GT(van->transform().position().x, at.x + 1);
    EXPECT_GT(glm::dot(van->transform().forward(), fc::kRight), 0.8f) << "turned to the next";
    // The rest of the second leg takes about a second and the pause two, so four seconds see the
    // route finished. Its end shows as an index equal to the number of waypoints.
    run(4);
    EXPECT_EQ(move->currentWaypoint, 2) << "past the last: the route is over";
    const Vec3 end = van->transform().position();
    EXPECT_LT(flat(end, {6, 0, 6}), 0.5f);
    run(1);
    // The positions are compared exactly, so a finished route must not let the van creep or settle
    // at all.
    EXPECT_EQ(van->transform().position(), end);
}

TEST_F(Waypoints, ALoopingRouteStartsAgainAndAnEmptyOneStandsStill) {
    move->waypoint = route({{0, 0, 3}, {3, 0, 3}});
    // Even on a looping route the index first goes past the last waypoint, to 2. The return to 0
    // is seen in the frames after that.
    ASSERT_GE(until([&] { return move->currentWaypoint == 2; }, 3), 0);
    run(0.2f);
    EXPECT_EQ(move->currentWaypoint, 0) << "back to the first";
    // The two points are 3 units apart, and 0.2 s of driving covers at most 1.2 of them. Asking
    // for 0.9 allows for the frames spent on the turnaround.
    EXPECT_LT(flat(van->transform().position(), {0, 0, 3}), 3 - 0.9f);

    // The capture is opened after the looping part, so the one error counted belongs to the
    // vehicle without a route.
    fc::LogCapture log;
    fc::GameObject* idle = engine.createObject("IdleVan");
    idle->transform().setPosition({-10, 0, 0});
    idle->addComponent<WayPointsMovement>();
    run(1);
    EXPECT_EQ(idle->transform().position(), Vec3(-10, 0, 0));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "\"IdleVan\""));
}

TEST_F(Waypoints, ACaughtVehicleIsBackOnItsRoute3SecondsLaterUnlessFrozen) {
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "not frozen");
        // The framework has already called SetUp for the first pass. The second needs a new van,
        // because the first one was destroyed.
        if (!van) SetUp();
        move->waypoint = route({{20, 0, 0}, {-20, 0, 0}});
        move->IsFreezed = frozen;
        // The same launcher serves both passes, so its count is taken beforehand and compared by
        // difference.
        const int resets = launcher->resets;
        run(0.2f);
        // The pull aims 10 units ahead of the van and takes hold 1 unit behind it, both measured
        // from wherever it has driven by now.
        move->MoveToPlayer(van->transform().position() + Vec3(0, 0, 10),
                           van->transform().position() + Vec3(0, 0, -1));
        auto* body = van->getComponent<fc::Rigidbody>();
        EXPECT_FALSE(body->isKinematic);
        EXPECT_FALSE(van->getComponent<fc::CharacterController>()->enabled());
        EXPECT_FALSE(fx->activeSelf());
        run(2.9f);
        EXPECT_TRUE(move->CanMoveToPlayer);
        // A frozen vehicle does not let go of the rope, so the count stays where it was.
        EXPECT_EQ(launcher->resets, resets + (frozen ? 0 : 1));
        run(0.2f);
        // 3.1 s after the catch the free van has its controller, kinematic body and boosters back.
        // The frozen one stays caught with all three as the catch left them.
        EXPECT_EQ(move->CanMoveToPlayer, frozen);
        EXPECT_EQ(body->isKinematic, !frozen);
        EXPECT_EQ(fx->activeSelf(), !frozen);
        EXPECT_EQ(van->getComponent<fc::CharacterController>()->enabled(), !frozen);
        run(1);
        if (!frozen) {
            // The pull may have lifted or tipped the van, so its height is checked again after a
            // second back on the route.
            EXPECT_NEAR(van->transform().position().y, 0.92f, 0.2f);
        }
        engine.destroy(van);
        van = nullptr;
        run(0.1f);
    }
}

TEST_F(Waypoints, AWreckIsLeftOnceAndCountedOnlyInTheCarMissions) {
    auto* level = engine.createObject("LevelManager")->addComponent<LevelManager>();
    // Mission 4 adds the wreck to TotalCarsHitted and mission 5 does not.
    for (const auto& [mission, counted] : {std::pair{4, 1}, std::pair{5, 0}}) {
        SCOPED_TRACE(mission);
        if (!van) SetUp();
        level->SelectedMission = mission;
        level->TotalCarsHitted = 0;
        // The wreck's template is built in memory with nothing but a name, which is enough to see
        // whether and where a copy appears.
        auto wreckDesc = std::make_shared<fc::ObjectDesc>();
        wreckDesc->name = "Wreck";
        move->explodedBody = {"Wreck", wreckDesc};
        van->transform().setPosition({3, 0.92f, 4});
        const fc::Handle<fc::GameObject> was = van->handle();
        move->DestroyCar();
        // The second call comes before any frame has removed the vehicle. It must do nothing, or
        // mission 4 would count 2.
        move->DestroyCar();
        EXPECT_EQ(level->TotalCarsHitted, counted);
        fc::GameObject* wreck = move->explodedBodyInstance.get();
        ASSERT_NE(wreck, nullptr);
        EXPECT_EQ(wreck->transform().position(), Vec3(3, 0.92f, 4));
        // One frame is enough for the destroyed vehicle to go, after which its handle reads as
        // empty. The wreck stays until the test removes it.
        run(kStep);
        EXPECT_FALSE(was) << "the vehicle is gone";
        engine.destroy(wreck);
        van = nullptr;
    }
    fc::LogCapture log;
    // This van is given no explodedBody, so DestroyCar has nothing to leave behind and names the
    // vehicle in an error.
    SetUp();
    move->DestroyCar();
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "\"GangsterCar\""));
}

TEST_F(Street, MoveTowardsPlayerHurlsItsBodyAndCountsInMissionTwo) {
    auto* level = engine.createObject("LevelManager")->addComponent<LevelManager>();
    fc::GameObject* o = mover("Wagon", {0, 0, 0}, true);
    auto* m = o->addComponent<MoveTowardsPlayer>();
    // The point taken hold of is at z = -2, just behind the box, which ends at -1.8, and the
    // target is ahead at z = 10. The body is thrown along +z within the call, before a frame has
    // run.
    m->MoveToPlayer({0, 0, 10}, {0, 0.5f, -2});
    EXPECT_TRUE(m->IsHitted);
    EXPECT_GT(o->getComponent<fc::Rigidbody>()->velocity().z, 40);
    run(0.6f);
    EXPECT_EQ(launcher->resets, 1);
    // CheckLevel is called directly for both missions; it counts in mission 2 and leaves the total
    // at 0 in mission 3.
    for (const auto& [mission, count] : {std::pair{2, 1}, std::pair{3, 0}}) {
        level->SelectedMission = mission;
        level->TotalCarsHitted = 0;
        m->CheckLevel();
        EXPECT_EQ(level->TotalCarsHitted, count);
    }
}

// The step belongs to the frame and not to the elapsed time: about 0.1 units each, so 60 frames
// give 6 units and 30 frames give 3 although both last one second.
TEST_F(Street, TheFollowerStepsAFixedLengthEachFrameOnceTheHeroHasComeClose) {
    fc::GameObject* target = engine.createObject("Target");
    target->transform().setPosition({0, 0, 50});
    fc::GameObject* f = engine.createObject("Follower");
    f->transform().setPosition({0, 1, 0});
    auto* trigger = f->addComponent<fc::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 3;
    auto* follow = f->addComponent<FollowScript>();
    follow->Character = target->handle();
    run(0.5f);
    EXPECT_EQ(f->transform().position(), Vec3(0, 1, 0)) << "waits for the hero";

    fc::GameObject* hero = engine.createObject("Hero");
    hero->tag = "Player";
    // The hero stands 2 units from the follower, inside its trigger radius of 3, so the meeting
    // happens without anyone moving.
    hero->transform().setPosition({2, 1, 0});
    auto* body = hero->addComponent<fc::Rigidbody>();
    body->isKinematic = true;
    hero->addComponent<fc::SphereCollider>()->radius = 0.5f;
    ASSERT_GE(until([&] { return follow->challenged; }, 0.5f), 0);
    // One second at 60 and at 30 frames a second: 6 units, then 3.
    float z = f->transform().position().z;
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60);
    EXPECT_NEAR(f->transform().position().z - z, 6, 0.05f);
    z = f->transform().position().z;
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 30);
    EXPECT_NEAR(f->transform().position().z - z, 3, 0.05f);
    EXPECT_NEAR(glm::length(follow->directionOfCharacter), 1, 1e-4f);
}

TEST_F(Street, TheChaserRunsAtItsTargetOnlyWhileStarted) {
    fc::GameObject* target = engine.createObject("Target");
    target->transform().setPosition({0, 0, 15});
    fc::GameObject* c = mover("Chaser", {0, 0, -15});
    auto* chase = c->addComponent<CustomChase>();
    // The agent and the target are assigned by hand. The chaser still has to wait for start, as
    // the first second shows.
    chase->navMeshAgent = c->getComponent<fc::NavMeshAgent>()->handleAs<fc::NavMeshAgent>();
    chase->target = target->handle();
    run(1);
    EXPECT_LT(flat(c->transform().position(), {0, 0, -15}), 0.01f);
    chase->start = true;
    run(1);
    EXPECT_GT(c->transform().position().z, -13);
    // The target is moved in the middle of the chase to show that the destination is kept up to
    // date and not fixed when the chase starts.
    target->transform().setPosition({15, 0, 15});
    run(0.5f);
    EXPECT_NEAR(flat(c->getComponent<fc::NavMeshAgent>()->destination(), {15, 0, 15}), 0, 0.01f);
    const Vec3 to = glm::normalize(target->transform().position() - c->transform().position());
    // A dot product above 0.99 between unit vectors means that the chaser faces within about 8
    // degrees of its target.
    EXPECT_GT(glm::dot(c->transform().forward(), to), 0.99f) << "faces its target";
}

TEST_F(Street, ARagdollSlidesTowardWhereTheHeroStoodForItsMoveTime) {
    fc::GameObject* copy = engine.createObject("RagdollCopy");
    fc::GameObject* hips = engine.createObject("Hips", &copy->transform());
    auto* hipsBody = hips->addComponent<fc::Rigidbody>();
    hipsBody->useGravity = false;
    hips->addComponent<fc::SphereCollider>()->radius = 0.2f;
    auto* pull = copy->addComponent<AddForceTowardPlayer>();
    pull->rigidHips = hipsBody->handleAs<fc::Rigidbody>();
    // The goal is 40 units away, more than can be covered at 5 units a second in the time given,
    // so the slide does not end by arriving.
    pull->pos = {0, 0, 40};
    pull->disableRig = true;
    // From here on the ragdoll is driven through its RagdollPull base, which shows that the
    // interface is enough to reach the hips and start the pull.
    RagdollPull& face = *pull;
    EXPECT_EQ(face.hipsBody(), hipsBody);
    face.setForced(false);
    run(0.5f);
    EXPECT_EQ(copy->transform().position(), Vec3(0)) << "not forced: it stays";
    face.setForced(true);
    run(1);
    EXPECT_NEAR(copy->transform().position().z, 5, 0.15f) << "5 units a second at most";
    EXPECT_GT(hipsBody->velocity().z, 0.5f) << "its hips pushed along";
    run(0.6f); // 2.1 s after it was made: switched off
    EXPECT_FALSE(copy->activeSelf());
    // activeSelf leaves the parent out of account, so the hips must have been switched off
    // themselves and not just along with the copy.
    EXPECT_FALSE(hips->activeSelf());
}

// The real rope launcher catching both kinds of vehicle through their typed face.
class RopeCatch : public Street {
protected:
    // All three belong to the engine and are set in SetUp, which replaces the counting probe of
    // Street with a working launcher.
    fc::GameObject* hero = nullptr;
    Player* thrower = nullptr;
    fc::LineRenderer* rope = nullptr;

    void SetUp() override {
        // The probe also answers as a RopeLauncher, so it has to go before the real one is made or
        // a vehicle could report its release to the wrong one.
        engine.destroy(&launcher->gameObject()); // the real one answers here
        launcher = nullptr;
        hero = engine.createObject("Hero");
        hero->tag = "Player";
        hero->addComponent<IceHeroPlayer>();
        fc::GameObject* lo = engine.createObject("RopeLauncher");
        thrower = lo->addComponent<Player>();
        // The mask lets the rope reach layer 16 alone, the layer that the test below gives to both
        // vehicles.
        thrower->ropeLayerMask = 1 << 16;
        rope =
            engine.createObject("LauncherRope", &lo->transform())->addComponent<fc::LineRenderer>();
        thrower->Rope = rope->handleAs<fc::LineRenderer>();
        run(0.3f); // "GetPlayer" has found the hero
    }
    // A rope that is put away still has its two points, but both lie at the origin.
    bool ropeHidden() const {
        return rope->positions.size() == 2 && rope->positions[0] == Vec3(0) &&
               rope->positions[1] == Vec3(0);
    }
};

TEST_F(RopeCatch, ThePatrolCarAndTheGangsterCarAreYankedTowardTheHero) {
    // A patrol car tagged on its own body; a gangster vehicle whose tagged shell is a child.
    fc::GameObject* car = mover("PatrolCar", {0, 0, 15});
    car->tag = "Car";
    car->setLayer(16);
    auto* patrol = car->addComponent<Patrol>();
    // The first point is where the car already stands, straight ahead of the launcher.
    patrol->points = route({{0, 0, 15}, {0, 0, 25}});

    fc::GameObject* van = engine.createObject("GangsterCar");
    van->transform().setPosition({0, 0.92f, 15});
    van->addComponent<fc::Rigidbody>()->isKinematic = true;
    fc::GameObject* shell = engine.createObject("Body", &van->transform());
    shell->tag = "GangsterCar";
    shell->setLayer(16);
    shell->addComponent<fc::BoxCollider>()->size = {1.8f, 1.5f, 3.6f};
    auto* move = van->addComponent<WayPointsMovement>();
    // With one waypoint at its own place the van has nowhere to drive and stays in the rope's way.
    move->waypoint = route({{0, 0, 15}});
    // Both vehicles stand at z = 15, so the van is switched off until its turn and the rope can
    // meet just one of them.
    van->setActive(false);

    struct Case {
        fc::GameObject* vehicle;
        // The two vehicle classes hold these values in fields of their own, so each case reads
        // them through a function and the loop can treat both alike.
        std::function<bool()> caught;
        std::function<Vec3()> target;
        float releasedAfter; // seconds from the catch until the vehicle drives again
    } cases[] = {
        {car, [&] { return patrol->CanMoveToPlayer; }, [&] { return patrol->TargetPosition; },
         4.5f},
        {van, [&] { return move->CanMoveToPlayer; }, [&] { return move->TargetPosition; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle->name);
        c.vehicle->setActive(true);
        run(0.2f);
        thrower->ThrowRope();
        ASSERT_GE(until(c.caught, 1.5f), 0) << "never caught";
        // The pull aims at the place where the hero stands, which is what TargetPosition must hold
        // at the catch.
        EXPECT_EQ(c.target(), hero->transform().position());
        EXPECT_FALSE(c.vehicle->getComponent<fc::Rigidbody>()->isKinematic);
        EXPECT_FALSE(ropeHidden()) << "the rope holds the vehicle";
        run(0.55f);
        EXPECT_TRUE(ropeHidden()) << "the vehicle let go of the rope";
        // 0.55 s have passed since the catch, so a release at 4.5 s is due 3.95 s from here and
        // one at 3 s is due in 2.45 s. The lower bounds of 3.9 and 2.4 reject an early release,
        // and the limit rejects a late one.
        EXPECT_GE(until([&] { return !c.caught(); }, c.releasedAfter), c.releasedAfter - 0.6f);
        EXPECT_TRUE(c.vehicle->getComponent<fc::Rigidbody>()->isKinematic);
        c.vehicle->setActive(false);
    }
}

} // namespace
