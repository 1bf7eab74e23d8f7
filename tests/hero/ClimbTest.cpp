// Crawling over walls: facing and rolling with the stick, following the surface, and the
// ways off the wall (over the top, the jump-up at a roof marker, wall jumps, the rope).
#include "CoreFixture.h"

#include "app/Classes.h"
#include "content/characters/CharacterClips.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/core/SceneFile.h"
#include "platform/physics/PhysicsWorld.h"

namespace herotest {
namespace {

inline constexpr int kClimbEndLayer = 10;

class Climb : public HeroWorld {
protected:
    // A 10 x 10 x 8 block whose front wall faces the hero at z = 3; its roof is at y = 10.
    fc::GameObject* building(float height = 10) {
        return box("Building", {0, height / 2, 7}, {10, height, 8}, kBuildingLayer, "Building");
    }
    // The hero on its feet in front of the wall, then handed to the climb at once.
    Hero climbingHero(const fc::Vec3& at = {0, 0, 2.5f}) {
        Hero h = hero(at, true);
        climb = h.object->getComponent<FreeClimb>();
        climb->climbEndLayer = 1 << kClimbEndLayer;
        run(0.1f);
        h.tpc->StartAutoClimb();
        return h;
    }
    // Runs until `done` holds or `seconds` pass; false on time-out.
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (done()) return true;
            engine.frame(1.0f / 60);
        }
        return done();
    }
    fc::Animator& animator(const Hero& h) { return *h.object->getComponent<fc::Animator>(); }
    fc::Vec3 up(const Hero& h) { return h.object->transform().up(); }
    fc::Vec3 forward(const Hero& h) { return h.object->transform().forward(); }

    void wallJump(float height, bool strong);

    FreeClimb* climb = nullptr;
};

TEST_F(Climb, TheClimbStartsOnTheWallFacingIt) {
    ground();
    building();
    Hero h = climbingHero();
    EXPECT_TRUE(climb->isClimbing);
    EXPECT_FALSE(h.rb->useGravity);
    EXPECT_TRUE(animator(h).getBool("StartClimb"));
    run(0.3f);
    EXPECT_TRUE(h.tpc->climbStarted);
    EXPECT_NEAR(glm::dot(forward(h), fc::kForward), 1, 0.01f); // facing the wall (+Z)
    EXPECT_NEAR(glm::dot(up(h), fc::kUp), 1, 0.01f);
    EXPECT_NEAR(climb->wallAngle, 90, 1);
    // Held against the wall: the body stays within reach of the probes, off the surface.
    EXPECT_GT(h.position().z, 3 - 0.7f);
    EXPECT_LT(h.position().z, 3.0f);
}

TEST_F(Climb, WalkingIntoAWallThenUpAndOverOntoTheRoof) {
    ground();
    building();
    Hero h = hero({0, 0, 0}, true);
    climb = h.object->getComponent<FreeClimb>();
    run(0.1f);
    stick(1);
    ASSERT_TRUE(runUntil([&] { return h.tpc->climbStarted; }, 2));
    ASSERT_TRUE(runUntil([&] { return climb->endClimbTriggered; }, 6)) << h.position().y;
    // The climb-over comes 0.75 s after the roof is reached.
    EXPECT_TRUE(h.tpc->climbStarted);
    run(0.7f);
    EXPECT_TRUE(h.tpc->climbStarted);
    run(0.1f);
    EXPECT_FALSE(h.tpc->climbStarted);
    EXPECT_FALSE(h.tpc->IsClimbing);
    EXPECT_FALSE(climb->isClimbing);
    EXPECT_TRUE(h.rb->useGravity);
    EXPECT_NEAR(glm::dot(up(h), fc::kUp), 1, 0.01f); // upright again, heading kept
    stick(0);
    run(1.5f);
    EXPECT_NEAR(h.position().y, 10, 0.15f) << "on the roof";
    EXPECT_GT(h.position().z, 3.2f);
    EXPECT_TRUE(h.tpc->IsGrounded);
    EXPECT_FALSE(animator(h).getBool("ExitClimb")); // reset 1 s after the exit animation
}

// The game's hero, probes and pivots as its template places them, on a city-like block.
TEST_F(Climb, TheHeroTemplateClimbsABuildingAndStandsOnItsRoof) {
    registerAllClasses();
    ground();
    building(12);
    fc::GameObject* o =
        engine.instantiate(engine.templates().ref("heroes/hero1"), {0, 0, 0}, fc::Quat{1, 0, 0, 0});
    ASSERT_NE(o, nullptr);
    auto* tpc = o->getComponent<ThirdPersonController>();
    climb = o->getComponent<FreeClimb>();
    ASSERT_TRUE(tpc && climb && climb->backRotationPoint);
    // Rolling over a roof edge needs the back pivot where FreeClimb.h puts it.
    const fc::Vec3 back = climb->backRotationPoint->transform().localPosition();
    EXPECT_LT(glm::length(back - fc::Vec3(0, 0.9f, 1.3f)), 0.01f);
    run(0.3f);
    stick(1);
    ASSERT_TRUE(runUntil([&] { return tpc->climbStarted; }, 2));
    ASSERT_TRUE(runUntil([&] { return !tpc->climbStarted; }, 8)) << o->transform().position().y;
    stick(0);
    run(1.5f);
    EXPECT_NEAR(o->transform().position().y, 12, 0.15f) << "on the roof";
    EXPECT_GT(o->transform().position().z, 3.2f);
    EXPECT_TRUE(tpc->IsGrounded);
}

TEST_F(Climb, TheHeadFollowsTheStickAndKeepsItsLastDirection) {
    ground();
    building(20);
    Hero h = climbingHero({0, 4, 2.5f});
    run(0.2f);
    // Turns happen about the middle of the body (the back pivot, on the roll axis).
    auto middle = [&] { return climb->backRotationPoint->transform().position(); };
    const fc::Vec3 start = middle();
    stick(0, 1); // right
    run(0.5f);
    EXPECT_GT(middle().x, start.x + 0.7f);
    // Facing +Z, the hero's right is +X: the head turns there and the hero crawls right.
    EXPECT_NEAR(glm::dot(up(h), fc::kRight), 1, 0.02f);
    EXPECT_NEAR(glm::dot(forward(h), fc::kForward), 1, 0.02f);
    EXPECT_NEAR(h.rb->velocity().x, 3, 0.05f);
    EXPECT_NEAR(animator(h).getFloat("vertical"), 1, 1e-4f); // the blend takes them crossed
    EXPECT_NEAR(animator(h).getFloat("horizontal"), 0, 1e-4f);

    stick(0, 0);
    run(0.3f);
    const fc::Vec3 still = h.position();
    run(0.5f);
    EXPECT_NEAR(glm::dot(up(h), fc::kRight), 1, 0.02f);  // the last input holds the roll
    EXPECT_LT(glm::length(h.position() - still), 0.05f); // hanging still
    EXPECT_LT(glm::length(h.rb->velocity()), 0.3f);

    stick(-1, -1); // down-left: the head turns through 135 degrees at 500 per second
    run(0.5f);
    EXPECT_NEAR(glm::dot(up(h), glm::normalize(fc::Vec3(-1, -1, 0))), 1, 0.02f);
}

TEST_F(Climb, TheBodyFollowsABendOfTheWall) {
    ground();
    // A wall leaning back by 30 degrees: its normal points up and toward the hero.
    fc::GameObject* ramp = box("Building", {0, 5, 6}, {10, 14, 4}, kBuildingLayer, "Building");
    ramp->transform().setEulerAngles({30, 0, 0});
    Hero h = climbingHero({0, 2, 0.5f});
    stick(1);
    run(0.6f);
    const fc::Vec3 normal = ramp->transform().rotation() * fc::Vec3(0, 0, -1);
    EXPECT_NEAR(glm::dot(forward(h), -normal), 1, 0.02f); // facing into the slope
    EXPECT_NEAR(climb->wallAngle, 60, 1.5f);
    EXPECT_GT(glm::dot(h.rb->velocity(), ramp->transform().up()), 2.5f); // crawls up it
}

TEST_F(Climb, CrawlingSidewaysWrapsAroundACornerOntoTheSideWall) {
    ground();
    building(20); // its right-hand side wall faces +X at x = 5
    Hero h = climbingHero({3, 4, 2.5f});
    run(0.2f);
    const float y = climb->backRotationPoint->transform().position().y;
    stick(0, 1);
    run(1.3f);
    EXPECT_TRUE(h.tpc->climbStarted);
    EXPECT_NEAR(glm::dot(forward(h), -fc::kRight), 1, 0.02f); // now facing the side wall
    EXPECT_GT(h.position().x, 5.0f);
    EXPECT_GT(h.position().z, 4.0f); // crawling along it, away from the front
    EXPECT_LT(h.position().z, 10.0f);
    EXPECT_NEAR(climb->backRotationPoint->transform().position().y, y, 0.5f); // level
}

TEST_F(Climb, WallNormalPicksTheProbesInOrderAndFlattensNearVertical) {
    ground();
    Hero h = hero({0, 0, 0}, true);
    climb = h.object->getComponent<FreeClimb>();
    const fc::Vec3 wall(0, 0, -1), side(-1, 0, 0), slope = glm::normalize(fc::Vec3(0, 1, -1));
    const fc::Vec3 nearlyUp = glm::normalize(fc::Vec3(0, 1, 0.02f));
    struct Case {
        const char* what;
        bool head, top, edge, bottom;
        fc::Vec3 headN, topN, edgeN, bottomN;
        fc::Vec3 expected;
        fc::Vec3 cachedAfter;
    } cases[] = {
        {"head wins", true, true, true, true, side, wall, wall, wall, side, side},
        {"top halfway with bottom",
         false,
         true,
         true,
         true,
         {},
         slope,
         wall,
         wall,
         glm::normalize(slope + wall),
         glm::normalize(slope + wall)},
        {"edge alone", false, false, true, false, {}, {}, slope, {}, slope, slope},
        {"nothing keeps the cache", false, false, false, true, {}, {}, {}, side, wall, wall},
        {"near up", true, false, false, false, nearlyUp, {}, {}, {}, fc::kUp + 0.04f * wall, wall},
        {"near down",
         true,
         false,
         false,
         false,
         -nearlyUp,
         {},
         {},
         {},
         -fc::kUp + 0.04f * wall,
         wall},
    };
    for (const Case& c : cases) {
        climb->cachedNormal = wall;
        climb->headBool = c.head;
        climb->topBool = c.top;
        climb->edgeBool = c.edge;
        climb->bottomBool = c.bottom;
        climb->headNormal = c.headN;
        climb->topNormal = c.topN;
        climb->edgeNormal = c.edgeN;
        climb->bottomNormal = c.bottomN;
        const fc::Vec3 n = climb->CountNormal();
        EXPECT_LT(glm::length(n - c.expected), 1e-4f) << c.what;
        EXPECT_LT(glm::length(climb->cachedNormal - c.cachedAfter), 1e-4f) << c.what;
    }
}

// The jump-up is a root-motion move: the game's clip lifts the body over the roof line before
// the impulses throw it onto the roof.
TEST_F(Climb, AJumpUpAtTheRoofMarkerThrowsTheHeroOntoTheRoof) {
    fc::addCharacterClips(engine);
    ground();
    building();
    // The roof-edge strip: a trigger along the top of the wall on the marker layer.
    box("ClimbEnd", {0, 9.8f, 3}, {10, 0.4f, 0.6f}, kClimbEndLayer, {}, true);
    Hero h = climbingHero({0, 5, 2.5f});
    stick(1);
    ASSERT_TRUE(runUntil([&] { return climb->endClimb; }, 3)) << h.position().y;
    EXPECT_TRUE(animator(h).getBool("BuildingJumpUp"));
    EXPECT_TRUE(h.tpc->stopClimbCheck);
    EXPECT_TRUE(h.tpc->climbStarted); // released 0.7 s later by "SetMotion"
    run(0.65f);
    EXPECT_TRUE(h.tpc->climbStarted);
    run(0.1f);
    EXPECT_FALSE(h.tpc->climbStarted);
    EXPECT_FALSE(h.tpc->IsClimbing);
    EXPECT_FALSE(climb->endClimb);
    stick(0);
    run(2);
    EXPECT_NEAR(h.position().y, 10, 0.15f) << "on the roof";
    EXPECT_GT(h.position().z, 3.5f);
    EXPECT_FALSE(h.tpc->stopClimbCheck); // cleared 2 s after the jump-up
}

// A wall jump from `height`: the stick is pushed up, the hero lets go 0.7 s after the
// press, high jumps are thrown off the wall, and no new climb starts for 2 s.
void Climb::wallJump(float height, bool strong) {
    ground();
    building(40);
    Hero h = climbingHero({0, height, 2.5f});
    run(0.2f);
    tap("JumpButton");
    engine.frame(1.0f / 60); // a tap on a frame without a physics step counts at the next one
    EXPECT_TRUE(climb->wallJumpStarted);
    EXPECT_TRUE(h.tpc->fakeVertical);
    run(0.6f);
    EXPECT_TRUE(h.tpc->climbStarted);
    EXPECT_GT(h.position().y, height + 1.6f); // pushed up at 3 units per second
    run(0.15f);
    EXPECT_FALSE(h.tpc->climbStarted);
    EXPECT_TRUE(h.tpc->stopClimbCheck);
    EXPECT_TRUE(h.rb->useGravity);
    EXPECT_EQ(animator(h).getBool("WallJumpFly"), strong);
    run(0.2f); // the push comes 0.9 s after the press
    const fc::Vec3 v = h.rb->velocity();
    if (strong) {
        EXPECT_LT(v.z, -5.0f) << "thrown away from the wall";
        EXPECT_GT(v.y, 5.0f);
    } else {
        EXPECT_GT(v.z, -1.0f) << "just lets go";
        EXPECT_LT(v.y, 0.0f);
    }
    run(0.6f);
    EXPECT_TRUE(h.tpc->stopClimbCheck);
    h.tpc->StartAutoClimb(); // refused meanwhile
    EXPECT_FALSE(h.tpc->climbStarted);
    run(1.25f);
    EXPECT_FALSE(h.tpc->stopClimbCheck); // 2 s after the exit
    EXPECT_FALSE(h.tpc->fakeVertical);
    EXPECT_FALSE(climb->wallJumpStarted);
}

TEST_F(Climb, AWallJumpFromHighUpThrowsTheHeroOff) {
    wallJump(20, true);
}
TEST_F(Climb, AWallJumpFromLowDownJustLetsGo) {
    wallJump(4, false);
}

TEST_F(Climb, AHighWallJumpPushesOnlyGentlyOnceTheHeroIsBelowTen) {
    ground();
    building(40);
    Hero h = climbingHero({0, 20, 2.5f});
    run(0.2f);
    tap("JumpButton");
    run(0.8f);
    ASSERT_FALSE(h.tpc->climbStarted);
    ASSERT_TRUE(animator(h).getBool("WallJumpFly"));
    h.object->transform().setPosition({0, 8, 2.5f}); // dropped below 10 before the push
    h.rb->setVelocity(fc::Vec3(0));
    run(0.15f);
    EXPECT_GT(h.rb->velocity().z, -1.0f); // the plain forces, not the impulses
    EXPECT_LT(h.rb->velocity().y, 1.0f);
}

TEST_F(Climb, TheRopeLeavesTheWallAtOnce) {
    ground();
    building(20);
    Hero h = climbingHero({0, 6, 2.5f});
    run(0.3f);
    climb->ExitClimbFromClimb();
    EXPECT_FALSE(h.tpc->climbStarted);
    EXPECT_FALSE(h.tpc->IsClimbing);
    EXPECT_TRUE(h.tpc->IsGrounded);
    EXPECT_FALSE(climb->isClimbing);
    EXPECT_TRUE(h.rb->useGravity);
    run(0.1f);
    EXPECT_LT(h.rb->velocity().y, -0.5f); // falling

    climb->ExitClimbAnimationWhileFlying();
    EXPECT_TRUE(animator(h).getBool("ExitClimb"));
    EXPECT_FALSE(animator(h).getBool("StartClimb"));
    run(0.2f);
    EXPECT_FALSE(animator(h).getBool("ExitClimb"));
}

TEST_F(Climb, AFlipAtAnEdgeMarkerEndsTheClimb) {
    ground();
    building(20);
    Hero h = climbingHero({0, 4, 2.5f});
    run(0.2f);
    // A thin marker just in front of the face (a probe that starts inside a collider
    // does not see it).
    const fc::Vec3 face = climb->faceForwardReff->transform().position();
    box("ClimbEnd", {0, face.y, face.z + 0.07f}, {10, 0.5f, 0.04f}, kClimbEndLayer, {}, true);
    run(0.05f);
    EXPECT_TRUE(climb->isRotating);
    EXPECT_TRUE(animator(h).getBool("FlipExit"));
    run(0.7f);
    EXPECT_TRUE(h.tpc->climbStarted);
    run(0.15f);
    EXPECT_FALSE(climb->isRotating);
    EXPECT_FALSE(h.tpc->climbStarted);
    EXPECT_TRUE(animator(h).getBool("ExitClimb"));
    run(0.25f);
    EXPECT_FALSE(animator(h).getBool("FlipExit"));
    EXPECT_FALSE(animator(h).getBool("ExitClimb"));
}

} // namespace
} // namespace herotest
