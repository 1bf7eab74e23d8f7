// The mission framework on the small set-up scene: the opening task (start pose and plane
// start), the end task, the lookups, the typed calls of the bomb button and the coin
// collectors, the mission's shooting targets and the route line.
#include "MissionRig.h"

#include "level/IMission.h"
#include "missions/CollectCoins.h"
#include "missions/DrawLineRenderer.h"
#include "missions/M_GoToPoint.h"
#include "missions/M_MissionStart.h"
#include "missions/MissionTask.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/LineRenderer.h"
#include "state/LevelsData.h"

#include <gtest/gtest.h>

namespace {

// A null object gives an empty handle, so the result can go into a component's field without a
// check first.
fc::Handle<fc::GameObject> ref(fc::GameObject* o) {
    return o ? o->handle() : fc::Handle<fc::GameObject>();
}

// Counts the recorded messages that equal `op` exactly. A count of zero shows that a call reached
// its target directly and not through a message sent by name.
size_t sentByName(const SetupRig& r, const std::string& op) {
    size_t n = 0;
    for (const auto& m : r.messages())
        n += m == op;
    return n;
}

} // namespace

// The opening is task 0 and reports within the first frame, so status is already 1 when start()
// returns: task 0 is switched off and task 1 switched on.
TEST(MissionStart, places_the_hero_and_moves_the_chain_on_in_the_first_frame) {
    MissionRig r;
    fc::GameObject* pose = r.engine->createObject("StartPose");
    pose->transform().setPosition({4, 2, -7});
    pose->transform().setEulerAngles({0, 45, 0});
    auto* start = r.task<M_MissionStart>("Start");
    start->startPoint = ref(pose);
    auto* next = r.task<M_GoToPoint>("Next");
    r.start();
    EXPECT_EQ(r.script->status, 1);
    EXPECT_TRUE(start->taskStarted && start->taskCompleted);
    EXPECT_FALSE(start->gameObject().activeSelf()); // the script moved on
    EXPECT_TRUE(next->gameObject().activeSelf());
    EXPECT_LT(glm::length(r.hero->transform().position() - fc::Vec3(4, 2, -7)), 1e-4f);
    EXPECT_NEAR(r.hero->transform().eulerAngles().y, 45, 1e-3);
    // The streamed text is evaluated only when the check fails, so front() is never asked of an
    // empty list.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
}

// No start point is set here. The opening logs the object, the type and the field by name, and
// still reports, so a scene with this gap does not stall at status 0.
TEST(MissionStart, a_missing_start_point_is_named_and_the_chain_still_moves_on) {
    MissionRig r;
    r.task<M_MissionStart>("Start");
    r.task<M_GoToPoint>("Next");
    r.start();
    EXPECT_EQ(r.script->status, 1);
    EXPECT_TRUE(r.loggedError("Start: M_MissionStart.startPoint is missing")) << r.errors.size();
}

TEST(MissionStart, the_plane_start_seats_the_hero_until_the_jump_button) {
    // Each pass builds a new rig, so the second run starts with its own hero, plane and point
    // list.
    for (size_t points : {12u, 3u}) { // three: most draws point past the list (skipped, logged)
        MissionRig r;
        fc::GameObject* plane = r.engine->createObject("airPlane");
        fc::GameObject* body = r.engine->createObject("PlaneBody", &plane->transform());
        fc::GameObject* seat = r.engine->createObject("airPlaneStart", &plane->transform());
        seat->transform().setPosition({0, 300, 0});
        r.ui->airPlane = ref(plane);
        r.ui->airPlaneStart = ref(seat);
        for (size_t i = 0; i < points; ++i) {
            fc::GameObject* p = r.engine->createObject("PlaneStart" + std::to_string(i));
            // The x value marks the point: 107 means index 7 was drawn. The plane body starts at
            // 0, so an x of 0 afterwards means that no point was applied.
            p->transform().setLocalPosition({100.0f + static_cast<float>(i), 0, 0});
            r.ui->planeStartPoints.push_back(ref(p));
        }
        auto* start = r.task<M_MissionStart>("Start");
        start->isAirplaneStart = true;
        r.task<M_GoToPoint>("Next");
        r.start();
        EXPECT_EQ(r.script->status, 1);
        EXPECT_FALSE(r.hero->activeSelf());
        // The hero becomes a child of the seat with a local position of zero, so he goes wherever
        // the plane carries the seat.
        EXPECT_EQ(r.hero->transform().parent(), &seat->transform());
        EXPECT_LT(glm::length(r.hero->transform().localPosition()), 1e-5f);
        const float x = body->transform().localPosition().x;
        // Twelve points cover x from 100 to 111, so each draw has to land on one. With three
        // points a draw may still hit the list, so the error line is asked for only when the body
        // stayed at 0.
        if (points == 12) {
            EXPECT_GE(x, 100);
            EXPECT_LE(x, 111);
        } else if (x == 0) {
            EXPECT_TRUE(r.loggedError("planeStartPoints[")) << "skipped without a word";
        }
        r.run(0.5);
        EXPECT_FALSE(r.hero->activeSelf()) << "the hero waits in the plane";
        r.ui->JumpOfThePlane();
        EXPECT_TRUE(r.hero->activeSelf());
        // The jump must also detach the hero. If he stayed a child of the seat, he would keep
        // moving with the plane.
        EXPECT_EQ(r.hero->transform().parent(), nullptr);
    }
}

TEST(MissionEnd, completes_the_level_one_second_after_its_init) {
    MissionRig r;
    // The hero serves as his own start point, so the opening has a valid pose to read.
    r.task<M_MissionStart>("Start")->startPoint = ref(r.hero);
    r.endTask(1);
    r.start(); // the opening reports at once, so the end starts in this frame
    EXPECT_TRUE(r.obj("End")->activeSelf());
    // The two runs bracket the delay of 1 s: after 0.95 s the panel must still be hidden, and
    // after 1.05 s it must show.
    r.run(0.95);
    EXPECT_FALSE(r.shown("LevelCompletePanel"));
    r.run(0.1);
    EXPECT_TRUE(r.shown("LevelCompletePanel"));
    size_t completions = 0;
    for (const auto& [type, fields] : r.records)
        completions += type == "event" && fields.value("name", "") == "MissionIsComplete";
    EXPECT_EQ(completions, 1u);
}

// The tree is root (script), then Mid (its own script), then Leaf (none), with Lone outside it.
// From Leaf, onRoot passes over Mid to the top script, while nearest and onParent stop at Mid.
TEST(MissionLookups, each_caller_finds_its_script_by_its_own_rule) {
    MissionRig r;
    fc::GameObject* mid = r.engine->createObject("Mid", &r.root->transform());
    auto* midScript = mid->addComponent<ChainMission>();
    fc::GameObject* leaf = r.engine->createObject("Leaf", &mid->transform());
    fc::GameObject* lone = r.engine->createObject("Lone");
    IMission* top = r.script;
    EXPECT_EQ(missions::onRoot(*leaf), top);
    EXPECT_EQ(missions::nearest(*leaf), static_cast<IMission*>(midScript));
    // nearest counts the object's own script, whereas onParent starts one level up: asked from
    // Mid, it gives the root's script and not Mid's own.
    EXPECT_EQ(missions::nearest(*r.root), top);
    EXPECT_EQ(missions::onParent(*leaf), static_cast<IMission*>(midScript));
    EXPECT_EQ(missions::onParent(*mid), top);
    EXPECT_EQ(missions::on(r.root), top);
    for (IMission* none : {missions::onRoot(*lone), missions::nearest(*lone),
                           missions::onParent(*lone), missions::on(nullptr)})
        EXPECT_EQ(none, nullptr);
    // With no script to tell, the report becomes an error line made of the caller's name and the
    // lookup rule passed in.
    missions::reportCompleted(nullptr, *lone, "nearest");
    EXPECT_TRUE(r.loggedError("Lone: no mission script (nearest)"));
}

TEST(MissionCalls, the_bomb_button_tells_the_running_mission_typed) {
    MissionRig r;
    r.task<M_MissionStart>("Start")->startPoint = ref(r.hero);
    r.task<M_GoToPoint>("Bomb1");
    r.task<M_GoToPoint>("Bomb2");
    r.start();
    // Status is the index of the running task, so 1 means that Bomb1 is on. The button moves it to
    // 2 and Bomb2 comes on.
    ASSERT_EQ(r.script->status, 1);
    r.ui->OnClickBombDiffue();
    EXPECT_EQ(r.script->status, 2);
    EXPECT_TRUE(r.obj("Bomb2")->activeSelf());
    EXPECT_EQ(sentByName(r, "TaskisCompleted"), 0u);
    // Delayed calls, scene bindings and the runner reach the contract by name.
    EXPECT_TRUE(r.script->call("TaskisCompleted"));
    // The call by name has the same effect as the typed one: status goes from 2 to 3, past the
    // last of the three tasks.
    EXPECT_EQ(r.script->status, 3);
    for (const char* op : {"TaskisStarted", "TaskIsFailed", "TaskTimeIsUp"})
        EXPECT_TRUE(r.script->call(op)) << op;
    EXPECT_EQ(r.script->status, 3) << "the other three do nothing";
}

TEST(MissionCalls, level_start_hands_each_coin_collector_the_level_checkpoints) {
    SetupRig r;
    r.career(2);
    // The level data is filled before build(), and the collector is added before the first frame,
    // in which the level start hands the checkpoints over.
    r.levelData(2, [&](LevelsData& d) {
        for (int i = 0; i < 3; ++i)
            d.CheckPoints.push_back(r.engine->createObject("CP" + std::to_string(i))->handle());
    });
    r.build();
    auto* coins = r.obj("HoverBoard")->addComponent<CollectCoins>(); // stands in for a car
    r.lm->car = r.obj("HoverBoard")->handle();
    r.frame();
    EXPECT_EQ(coins->TotalCheckPoints, 3);
    EXPECT_EQ(coins->CurrentCheckPoint, 0);
    EXPECT_EQ(sentByName(r, "SetCheckPoints"), 0u);
}

TEST(MissionTaskHelper, steps_through_its_shooting_targets_and_counts_vans_to_their_number) {
    fc::Engine e;
    fc::GameObject* o = e.createObject("MissionTask");
    // The object stays off until its fields are filled, so the task comes on with its targets and
    // vans already in place.
    o->setActive(false);
    auto* t = o->addComponent<MissionTask>();
    t->isShootingTask = true;
    std::vector<fc::GameObject*> targets;
    for (int i = 0; i < 2; ++i) {
        targets.push_back(e.createObject("Target" + std::to_string(i)));
        targets.back()->setActive(false);
        t->shootingTasks.push_back(targets.back()->handle());
    }
    t->vans = {ref(e.createObject("Van"))};
    o->setActive(true);
    e.frame(0.02f);
    EXPECT_TRUE(targets[0]->activeSelf());
    // Each UpdateTask hides the current target and shows the next: counter 0 to 1 swaps target 0
    // for target 1, and 1 to 2 hides target 1 with none left to show.
    t->UpdateTask();
    EXPECT_FALSE(targets[0]->activeSelf());
    EXPECT_TRUE(targets[1]->activeSelf());
    t->UpdateTask(); // past the last: nothing new shows
    EXPECT_FALSE(targets[1]->activeSelf());
    EXPECT_EQ(t->taskCounter, 2);
    t->UpdateVans();
    // The list holds one van, so the second call must leave the index at 1.
    t->UpdateVans();
    EXPECT_EQ(t->currentVanIndex, 1);
}

TEST(RouteLine, follows_the_route_ahead_of_the_character_and_lifts_low_corners) {
    fc::Engine e;
    auto box = [&](const char* name, fc::Vec3 at, fc::Vec3 size, fc::NavArea area) {
        fc::GameObject* o = e.createObject(name);
        o->transform().setPosition(at);
        auto* g = o->addComponent<fc::NavGeometry>();
        g->size = size;
        g->area = static_cast<int32_t>(area);
    };
    box("Floor", {0, -0.5f, 0}, {40, 1, 40}, fc::NavArea::Walkable);
    // The wall spans x from -16 to 8, which also leaves a gap at -20 to -16. From x = 0 the right
    // end is 8 units away and the left end 16, so the shortest route takes the right one.
    box("Wall", {-4, 1.5f, 0}, {24, 3, 1}, fc::NavArea::Obstacle); // gap at x 8..20
    ASSERT_TRUE(e.service<fc::NavMeshWorld>().build());
    fc::GameObject* hero = e.createObject("Hero");
    hero->transform().setPosition({0, 0, -16}); // facing +z: the route starts at z = -10
    fc::GameObject* goal = e.createObject("Goal");
    goal->transform().setPosition({0, 0, 10});
    fc::GameObject* o = e.createObject("LineNavigator");
    auto* lr = o->addComponent<DrawLineRenderer>();
    fc::GameObject* agentObj = e.createObject("RouteAgent");
    agentObj->transform().setPosition({0, 0, -16});
    lr->agent = agentObj->addComponent<fc::NavMeshAgent>()->handleAs<fc::NavMeshAgent>();
    lr->line = o->addComponent<fc::LineRenderer>()->handleAs<fc::LineRenderer>();
    // The floor's top is at y = 0, so each corner of the route has to be raised to at least this
    // height.
    lr->Difference = 1;
    e.frame(0.02f);
    lr->ShowPath(hero, goal);
    e.frame(0.02f);
    const auto& pts = lr->line->positions;
    ASSERT_GE(pts.size(), 3u) << "the route turns round the wall";
    EXPECT_NEAR(pts.front().z, -10, 0.6);
    EXPECT_NEAR(pts.back().z, 10, 0.6);
    // The straight line from start to goal runs at x = 0 through the wall. A corner beyond x = 7
    // proves that the line goes round the right end.
    bool viaGap = false;
    for (const fc::Vec3& p : pts) {
        EXPECT_GE(p.y, 1 - 1e-4) << "a corner lies below Difference";
        viaGap = viaGap || p.x > 7;
    }
    EXPECT_TRUE(viaGap);
    EXPECT_EQ(lr->DestinationPos, goal->transform().position());
    lr->HidePath();
    EXPECT_FALSE(lr->line->enabled());
    // The list has one entry, so index 3 is out of range and the destination must end up empty,
    // not keep the goal set earlier.
    lr->objsToFollows = {ref(hero)};
    lr->targetIndex = 3; // past the list: no destination, and said so
    lr->SetDestination();
    EXPECT_FALSE(lr->destination);
}
