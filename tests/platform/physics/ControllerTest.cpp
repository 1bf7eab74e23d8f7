/*
 * Walks a character controller into steps, ramps, ceilings and triggers and checks where it ends
 * up. Movement comes from explicit Move calls, while the frames run in between let the physics
 * world catch up. The step and ramp tests build a fresh Engine per case, so colliders of one case
 * cannot get in the way of the next. The other tests use the fixture's engine through walker(),
 * ground() and box().
 */
#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"

namespace fc::test {
namespace {

class ControllerTest : public PhysicsTest {
protected:
    // The capsule's centre sits at half its height (0.9 of 1.8), so the object's position is the
    // sole of its feet. That is why the tests can compare position.y directly with the height of a
    // floor.
    CharacterController* walker(const Vec3& feet) {
        GameObject* o = engine.createObject("Walker");
        o->transform().setPosition(feet);
        auto* cc = o->addComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        cc->center = {0, 0.9f, 0};
        cc->stepOffset = 0.3f;
        return cc;
    }
};

TEST_F(ControllerTest, ClimbsAStepBelowItsOffsetAndStopsAtOneAbove) {
    struct Case {
        float stepHeight;
        bool climbs;
    } cases[] = {{0.2f, true}, {0.5f, false}};
    // The step box spans z = 2..4 with its top at stepHeight. With a stepOffset of 0.3, the 0.2
    // step is within reach and the 0.5 one is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepHeight);
        Engine e;
        GameObject* g = e.createObject("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->size = {20, 1, 40};
        GameObject* s = e.createObject("Step");
        s->transform().setPosition({0, c.stepHeight / 2, 3});
        s->addComponent<BoxCollider>()->size = {20, c.stepHeight, 2};
        GameObject* o = e.createObject("Walker");
        auto* cc = o->addComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        cc->center = {0, 0.9f, 0};
        cc->stepOffset = 0.3f;
        o->transform().setPosition({0, 0.05f, 0});
        // Each move goes 0.04 m forward, so 90 moves make at most 3.6 m: past the step's front
        // face at z = 2 but short of its far edge at z = 4, where the walker would drop off again.
        // The small downward part (0.004 m a move) closes the 0.05 m starting gap and keeps the
        // walker pressed to the ground.
        for (int i = 0; i < 90; ++i) {
            cc->Move(Vec3(0, -0.2f, 2.0f) * 0.02f);
            e.frame(0.02f);
        }
        const Vec3 p = o->transform().position();
        EXPECT_TRUE(cc->isGrounded());
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.stepHeight, 0.05f);
            EXPECT_GT(p.z, 2.5f);
        } else {
            EXPECT_NEAR(p.y, 0, 0.05f);          // the skin keeps it 2 cm up
            EXPECT_LT(p.z, 2.0f - 0.4f + 0.05f); // pressed against the face at z=2
            EXPECT_TRUE(cc->collisionFlags() & CollidedSides);
        }
    }
}

TEST_F(ControllerTest, SlopeLimitStopsSteepRampsButNotGentleOnes) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20, true}, {60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Engine e;
        GameObject* g = e.createObject("Ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->size = {20, 1, 40};
        GameObject* ramp = e.createObject("Ramp");
        // A long slab tilted up toward +Z, its lower edge near z=2.
        const float a = glm::radians(c.degrees);
        // The centre is placed so that the low edge of the slab's top face lies at y = 0, level
        // with the ground. At 20 degrees that edge is at z = 2 - 0.5 * sin(20°), about 1.83, so
        // the walker meets a slope and not a kerb.
        ramp->transform().setPosition(
            {0, std::sin(a) * 5 - std::cos(a) * 0.5f, 2 + std::cos(a) * 5});
        ramp->transform().setRotation(fromEuler({-c.degrees, 0, 0}));
        ramp->addComponent<BoxCollider>()->size = {20, 1, 10};
        GameObject* o = e.createObject("Walker");
        auto* cc = o->addComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        cc->center = {0, 0.9f, 0};
        cc->slopeLimit = 45;
        o->transform().setPosition({0, 0.05f, 0});
        // 120 moves cover up to 4.8 m. On the 20 degree ramp that allows a rise of about 1 m, well
        // over the 0.5 asked for below.
        for (int i = 0; i < 120; ++i) {
            cc->Move(Vec3(0, -0.2f, 2.0f) * 0.02f);
            e.frame(0.02f);
        }
        const float y = o->transform().position().y;
        if (c.climbs)
            EXPECT_GT(y, 0.5f);
        else
            EXPECT_LT(y, 0.35f);
    }
}

TEST_F(ControllerTest, GroundedFallingCeilingAndTriggers) {
    ground();
    box("Ceiling", {0, 3.5f, 0}, {4, 1, 4});
    GameObject* zone = box("Zone", {0, 1, 5}, Vec3(2), true);
    (void)zone;
    CharacterController* cc = walker({0, 1, 0});
    EXPECT_FALSE(cc->isGrounded());
    // 40 moves of 0.1 m are far more than the 1 m drop needs; the bound only keeps a walker that
    // never lands from looping forever.
    for (int i = 0; i < 40 && !cc->isGrounded(); ++i)
        cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 0, 0.05f);
    EXPECT_EQ(cc->Move(Vec3(0)) & CollidedBelow, CollidedBelow); // moving by zero keeps the ground
    // The ceiling's underside is at y = 3 and the head at about 1.8, so only some 1.2 m of the 2 m
    // are free and the move has to be cut short.
    const int32_t up = cc->Move({0, 2, 0});
    EXPECT_TRUE(up & CollidedAbove);
    EXPECT_NEAR(cc->transform().position().y + 1.8f, 3.0f, 0.05f);
    // Walls and triggers: the zone does not block.
    cc->transform().setPosition({0, 0, 2});
    // The zone fills z = 4..6, so going from 2 to 7 crosses it completely. A blocking zone would
    // stop the walker before z = 4.
    cc->Move({0, 0, 5});
    EXPECT_NEAR(cc->transform().position().z, 7, 1e-3f);
}

// A gangster car: a controller and a kinematic body on one object, its solid shell a child.
// Moving by the controller carries the shell along; it must not stay where the car started.
TEST_F(ControllerTest, KinematicBodyOnTheControllerCarriesItsShell) {
    ground();
    CharacterController* cc = walker({0, 0.05f, 0});
    body(&cc->gameObject(), 1000, false)->isKinematic = true;
    GameObject* shell = engine.createObject("Shell");
    shell->transform().setParent(&cc->transform(), false);
    shell->addComponent<BoxCollider>()->size = {1.9f, 1.4f, 4.2f};
    // Stepping before the first move lets the world take in the shell at its starting place, which
    // the first raycast below then expects to find empty.
    steps(2);
    for (int i = 0; i < 50; ++i) {
        cc->Move(Vec3(0, 0, 10) * 0.02f);
        steps(1);
    }
    ASSERT_NEAR(cc->transform().position().z, 10, 0.1f);
    RaycastHit hit;
    // At the start the shell reached from z = -2.1 to 2.1, and this ray covers z = -5..1, so a
    // shell left behind would be hit. After 50 moves of 0.2 m its rear face should be near z =
    // 7.9, inside the second ray's range of 5..15.
    EXPECT_FALSE(world.raycast({0, 0.7f, -5}, kForward, hit, 6, kAllLayers, QueryTriggers::Ignore))
        << "the shell stayed at the start";
    ASSERT_TRUE(world.raycast({0, 0.7f, 5}, kForward, hit, 10, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject, shell);
}

} // namespace
} // namespace fc::test
