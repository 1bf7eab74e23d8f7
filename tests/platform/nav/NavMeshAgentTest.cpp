/*
 * Runs navigation agents through simulated engine time on a small floor and checks where they end
 * up and what they report on the way. A typical test places an agent, gives it a destination,
 * steps the engine with runUntil, then compares the transform with the planned path. Path state is
 * read straight after SetDestination, with no frame in between, so planning has to be finished
 * when that call returns. The fixture supplies a fresh engine and floor per test, and tests add
 * walls, roads or further agents before asking for a path.
 */
#include "NavTestScene.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace fc {
namespace {
using namespace navtest;

class NavMeshAgentTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialised from engine, so it has to stay declared below it: members are initialised in
    // declaration order.
    NavMeshWorld& nav = engine.service<NavMeshWorld>();
    void SetUp() override { addFloor(engine); }
    Vec3 at(NavMeshAgent* a) const { return a->transform().position(); }
};

TEST_F(NavMeshAgentTest, RoutesAroundAWallAndArrives) {
    addWall(engine);
    NavMeshAgent* agent = addAgent(engine, {-5, 0.8f, -5}); // starts above the floor
    // Start and goal share x = -5 and lie 10 m apart across the wall. Going round by (6, 0) takes
    // two legs of sqrt(11² + 5²), about 12.1 m each or 24.2 m in all, so a planned length above 23
    // rules out the direct line.
    const Vec3 goal{-5, 0, 5};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    const float planned = agent->remainingDistance();
    EXPECT_GT(planned, 23);

    float maxX = -100;
    bool crossedThroughWall = false;
    Vec3 last = at(agent);
    // Waits for the agent to be both near the goal and at rest, so the checks below do not run
    // while it is still braking. If it never gets there, the 20 seconds run out and those checks
    // fail.
    runUntil(engine, 20, [&] {
        const Vec3 p = at(agent);
        maxX = std::max(maxX, p.x);
        // A change of sign in z between two samples means the agent crossed the wall's line at z =
        // 0. Doing so at x below 6 would be through the wall and not through the gap.
        if ((last.z < 0) != (p.z < 0) && p.x < 6) crossedThroughWall = true;
        last = p;
        return flatDistance(p, goal) < 0.1f && glm::length(agent->velocity()) < 0.01f;
    });
    EXPECT_LT(flatDistance(at(agent), goal), 0.1f);
    EXPECT_NEAR(at(agent).y, 0, 0.25f); // kept on the mesh, not at its start height
    EXPECT_GT(maxX, 6);
    EXPECT_FALSE(crossedThroughWall);
    EXPECT_LT(agent->remainingDistance(), 0.1f);
    // The last leg runs from about (6, 0) to (-5, 5), a direction of (-11, 5). Its dot product
    // with (-1, 0.3) is 12.5, so an agent facing along that leg gives a clearly positive value.
    EXPECT_GT(glm::dot(agent->transform().forward(), Vec3(-1, 0, 0.3f)), 0); // faces its last leg
}

TEST_F(NavMeshAgentTest, RemainingDistanceAndCornersFollowThePath) {
    NavMeshAgent* agent = addAgent(engine, {-5, 0, 0});
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_TRUE(agent->corners().empty());
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.1f);
    const auto corners = agent->corners();
    // On open floor the path has no turns, so the corners are just the start and the goal.
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(flatDistance(corners.front(), {-5, 0, 0}), 0, 0.05f);
    EXPECT_NEAR(flatDistance(corners.back(), {5, 0, 0}), 0, 0.05f);
    // A predicate that is always false makes runUntil use up its whole time, here one second.
    runUntil(engine, 1, [] { return false; });
    const float left = agent->remainingDistance();
    EXPECT_LT(left, 10 - 2); // accelerates to 3.5 m/s within the first second
    // With a single straight leg, the path length left must equal the direct distance to the goal.
    EXPECT_NEAR(left, flatDistance(at(agent), {5, 0, 0}), 0.05f);
    EXPECT_NEAR(glm::length(agent->velocity()), agent->speed, 0.2f);
}

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    // The agent should rest short of x = 5 by the stopping distance: at x = 3 for 2, and at x =
    // 0.5 for 4.5. The pair with distance 2 shows that the resting place does not depend on
    // autoBraking.
    for (const Case c : {Case{0, true}, Case{2, true}, Case{2, false}, Case{4.5f, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "stop " << c.stoppingDistance << " braking " << c.autoBraking);
        NavMeshAgent* agent = addAgent(engine, {-5, 0, 3});
        agent->stoppingDistance = c.stoppingDistance;
        agent->autoBraking = c.autoBraking;
        ASSERT_TRUE(agent->SetDestination({5, 0, 3}));
        // The 10 m take about 3 seconds at 3.5 m/s, which leaves plenty of time to settle before
        // the gap is measured.
        runUntil(engine, 10, [&] { return false; });
        const float gap = flatDistance(at(agent), {5, 0, 3});
        EXPECT_NEAR(gap, c.stoppingDistance, 0.15f);
        EXPECT_NEAR(agent->remainingDistance(), gap, 0.05f);
        EXPECT_LT(glm::length(agent->velocity()), 0.01f);
        EXPECT_FALSE(agent->pathPending());
        // Each case starts from the same spot, so the old agent has to be gone before the next one
        // is added, or the two would crowd each other.
        engine.destroy(&agent->gameObject());
        engine.frame(1.0f / 60);
    }
}

TEST_F(NavMeshAgentTest, LoopWalkerWithoutBrakingVisitsEveryPoint) {
    // The walkers' rule: when no path is pending and less than 0.5 remains, take the next point.
    NavMeshAgent* agent = addAgent(engine, {0, 0, 0});
    agent->autoBraking = false;
    const Vec3 points[] = {{6, 0, 0}, {6, 0, 6}, {-6, 0, 6}};
    int next = 0, reached = 0;
    // ASSERT_TRUE returns only from this lambda, not from the test, so a refused destination
    // leaves next where it was and the polling goes on.
    auto goNext = [&] {
        ASSERT_TRUE(agent->SetDestination(points[next]));
        next = (next + 1) % 3;
    };
    goNext();
    runUntil(engine, 30, [&] {
        // Relies on remainingDistance already describing the new path at the next poll. A leftover
        // value below 0.5 would count one arrival twice.
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
            ++reached;
            goNext();
        }
        return reached >= 4;
    });
    // The fourth arrival is at points[0] again, which shows that the loop wraps round.
    EXPECT_GE(reached, 4);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
    NavMeshAgent* agent = addAgent(engine, {0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    ASSERT_TRUE(agent->Warp({-3, 0.6f, 4}));
    EXPECT_LT(glm::distance(at(agent), Vec3(-3, 0, 4)), 0.25f);
    EXPECT_FALSE(agent->hasPath());
    // A second of simulation would reveal any leftover path or velocity still pulling the agent
    // towards (8, 0, 8).
    runUntil(engine, 1, [] { return false; });
    EXPECT_LT(flatDistance(at(agent), {-3, 0, 4}), 0.05f); // stays: no destination

    LogCapture log;
    // A warp to a point with no mesh nearby must fail and leave the agent where it stood.
    EXPECT_FALSE(agent->Warp({60, 0, 60}));
    EXPECT_LT(flatDistance(at(agent), {-3, 0, 4}), 0.05f);
}

TEST_F(NavMeshAgentTest, WarpBringsAnOffMeshAgentOnto) {
    // Capturing starts before the agent exists, so the error is caught whether it is logged on
    // creation or in the first frame.
    LogCapture log;
    NavMeshAgent* agent = addAgent(engine, {50, 0, 50});
    engine.frame(1.0f / 60);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(log.has(LogLevel::Error, "too far from the navigation mesh"));
    ASSERT_TRUE(agent->Warp({2, 0, 2}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({4, 0, 2}));
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndRefusesDestinations) {
    NavMeshAgent* agent = addAgent(engine, {-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    engine.frame(1.0f / 60);
    agent->setEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    const Vec3 stopped = at(agent);
    runUntil(engine, 1, [] { return false; });
    // Compared exactly, since a disabled agent must not drift at all.
    EXPECT_EQ(at(agent), stopped);
    {
        LogCapture log;
        EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
        EXPECT_TRUE(log.has(LogLevel::Error, "SetDestination needs an active agent"));
    }
    // Another agent can stand where the disabled one is: it is no obstacle in the crowd.
    agent->setEnabled(true);
    // Disabling dropped the path, so the agent needs a new destination after it is enabled again.
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    runUntil(engine, 6, [] { return false; });
    EXPECT_LT(flatDistance(at(agent), {5, 0, 0}), 0.15f);
}

TEST_F(NavMeshAgentTest, IsStoppedHaltsAndResumes) {
    NavMeshAgent* agent = addAgent(engine, {-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    runUntil(engine, 1, [] { return false; });
    agent->Stop();
    // Gives the agent a second to brake. The position is recorded only afterwards, so slowing down
    // does not count as movement.
    runUntil(engine, 1, [] { return false; });
    const Vec3 held = at(agent);
    runUntil(engine, 1, [] { return false; });
    EXPECT_LT(flatDistance(at(agent), held), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    // No new SetDestination follows: the path kept during the stop must carry the agent to its old
    // goal.
    agent->Resume();
    runUntil(engine, 8, [] { return false; });
    EXPECT_LT(flatDistance(at(agent), {8, 0, 0}), 0.15f);
}

TEST_F(NavMeshAgentTest, FollowsItsObjectWhenGameCodeMovesIt) {
    NavMeshAgent* agent = addAgent(engine, {-5, 0, -5});
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    engine.frame(1.0f / 60);
    // Writes the transform directly instead of calling Warp. The destination must survive the
    // jump, leaving a 10 m walk along x = 5.
    agent->transform().setPosition({5, 0, -5});
    runUntil(engine, 6, [] { return false; });
    EXPECT_LT(flatDistance(at(agent), {5, 0, 5}), 0.15f);
}

TEST_F(NavMeshAgentTest, NextPositionReplansFromTheNewSpot) {
    // The route line's trick: put the agent ahead of the hero, set a destination, read corners.
    addWall(engine);
    NavMeshAgent* agent = addAgent(engine, {-5, 0, -5});
    agent->setNextPosition({8, 0, -3});
    ASSERT_TRUE(agent->SetDestination({8, 0, 5}));
    const auto corners = agent->corners();
    // From the old spot at x = -5 the route would bend round the wall and have at least one more
    // corner.
    ASSERT_EQ(corners.size(), 2u); // straight through the gap from the new spot
    EXPECT_NEAR(flatDistance(agent->nextPosition(), {8, 0, -3}), 0, 0.05f);
}

TEST_F(NavMeshAgentTest, AreaMaskKeepsTheAgentOffRoads) {
    // The road covers x from -2 to 2 over the full 20 m of z, so there is no way round it. Its top
    // is at y = 0, a centimetre above the second floor box, whose top is at -0.5 + 0.49 = -0.01.
    addBox(engine, "Road", {0, -0.5f, 0}, {4, 1, 20}, NavArea::Road); // a strip over the floor
    addBox(engine, "Floor", {0, -0.5f, 0}, {20, 0.98f, 20});          // replaced by the road
    NavMeshAgent* agent = addAgent(engine, {-6, 0, 0});
    // Set before SetDestination, so that the path is planned under this mask.
    agent->areaMask = navAreaMask(NavArea::Walkable);
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
    runUntil(engine, 8, [] { return false; });
    // The road begins at x = -2. The agent walks the reachable part of the way and halts there,
    // with 0.1 m of tolerance.
    EXPECT_LT(at(agent).x, -1.9f);
}

TEST_F(NavMeshAgentTest, RebuildPutsAgentsBackWithTheirDestinations) {
    NavMeshAgent* agent = addAgent(engine, {-8, 0, -8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    runUntil(engine, 1, [] { return false; });
    // Rebuilds while the agent is in mid-walk. The checks that follow run without a frame in
    // between, so build() itself has to put the agent back and restore its path.
    ASSERT_TRUE(nav.build());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    runUntil(engine, 8, [] { return false; });
    EXPECT_LT(flatDistance(at(agent), {8, 0, 8}), 0.15f);
}

TEST_F(NavMeshAgentTest, CrowdGrowsPastItsFirstSizeAndAgentsKeepApart) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 150; ++i)
        agents.push_back(addAgent(engine, {-9 + (i % 15) * 1.2f, 0, -9 + (i / 15) * 1.2f}));
    engine.frame(1.0f / 60);
    for (NavMeshAgent* a : agents)
        EXPECT_TRUE(a->isOnNavMesh());
    // Two of them walk head-on through each other's place and pass without overlapping.
    NavMeshAgent* left = agents[76]; // a middle row, clear of the floor edges
    // Index 76 is row 5, column 1, at x = -7.8, and index 88 is row 5, column 13, at x = 6.6. Both
    // have z = -3, so they meet head-on along one line.
    NavMeshAgent* right = agents[88];
    for (NavMeshAgent* a : agents)
        if (a != left && a != right) a->setEnabled(false);
    // Both starts are saved before anyone moves, because each is the other agent's goal.
    const Vec3 leftStart = at(left), rightStart = at(right);
    ASSERT_TRUE(left->SetDestination(rightStart));
    ASSERT_TRUE(right->SetDestination(leftStart));
    float closest = 100;
    runUntil(engine, 12, [&] {
        closest = std::min(closest, flatDistance(at(left), at(right)));
        return false;
    });
    EXPECT_GT(closest, 0.7f); // two radii of 0.5, less a little squeeze
    EXPECT_LT(flatDistance(at(left), rightStart), 0.3f);
    EXPECT_LT(flatDistance(at(right), leftStart), 0.3f);
}

} // namespace
} // namespace fc
