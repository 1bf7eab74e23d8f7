/*
 * Checks how forces, torques and explosions turn into velocity, and how gravity, drag, constraints
 * and time scale shape a step. Impulses and velocity changes are read straight after the call,
 * while continuous forces need a step first. Most bodies have gravity off and a round mass, so the
 * expected values can be worked out by hand.
 */
#include "PhysicsFixture.h"

namespace fc::test {
namespace {

using ForcesTest = PhysicsTest;

// Force and Acceleration are spread over the step, Impulse and VelocityChange are not; Force and
// Impulse are divided by mass. So Force gives 500 / 2 * 0.02 = 5 and Impulse 500 / 2 = 250.
TEST_F(ForcesTest, EachForceModeChangesVelocityByItsRule) {
    // 500 along +X on a 2 kg body for one 0.02 s step.
    struct Case {
        ForceMode mode;
        float expected;
    } cases[] = {{ForceMode::Force, 5},
                 {ForceMode::Acceleration, 10},
                 {ForceMode::Impulse, 250},
                 {ForceMode::VelocityChange, 500}};
    for (const Case& c : cases) {
        Engine e;
        GameObject* o = e.createObject("Body");
        o->addComponent<SphereCollider>();
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        rb->AddForce({500, 0, 0}, c.mode);
        e.frame(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // The position moves with the velocity reached at the end of the step: 5 m/s for 0.02 s
        // gives 0.1 m, not half of it.
        EXPECT_NEAR(o->transform().position().x, c.expected * 0.02f, 1e-3f);
    }
}

TEST_F(ForcesTest, ForcesLastOneStepAndImpulsesApplyAtOnce) {
    GameObject* o = box("Body", {0, 0, 0}, Vec3(1));
    auto* rb = body(o, 2, false);
    rb->AddForce({0, 0, 100});
    rb->AddForce({0, 0, 10}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 5, 1e-4f); // impulse seen before the step
    steps(2);
    // The 100 N act in the first step only and add 1 m/s. If they stayed on for the second step,
    // the result would be 7 instead of 6.
    EXPECT_NEAR(rb->velocity().z, 5 + 100 * 0.02f / 2, 1e-3f);
}

TEST_F(ForcesTest, ForceAtOffsetPositionSpinsAndTorqueVelocityChangeIsExact) {
    GameObject* o = box("Body", {0, 0, 0}, Vec3(1));
    auto* rb = body(o, 1, false);
    rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1, 1e-4f);
    // The lever arm along X and the push along Z give a turn about Y; only its size is checked,
    // not its direction.
    EXPECT_GT(std::abs(rb->angularVelocity().y), 0.1f);

    GameObject* p = box("Spinner", {5, 0, 0}, Vec3(1));
    auto* spinner = body(p, 3, false);
    spinner->angularDrag = 0;
    spinner->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    // With a mass of 3 the result is still 2 rad/s, which shows that neither mass nor inertia
    // enters in this mode.
    EXPECT_NEAR(spinner->angularVelocity().y, 2, 1e-3f);
}

TEST_F(ForcesTest, ExplosionFallsOffLinearlyToItsRadius) {
    // Unit spheres (radius 0.5): distance is measured to the body's bounds.
    auto sphereAt = [this](float x) {
        GameObject* o = engine.createObject("S");
        o->transform().setPosition({x, 0, 0});
        o->addComponent<SphereCollider>();
        return body(o, 1, false);
    };
    Rigidbody* near = sphereAt(2.5f); // 2 from the centre -> 80 %
    Rigidbody* mid = sphereAt(-5.5f); // 5 -> 50 %
    Rigidbody* out = sphereAt(11.0f); // 10.5 -> outside
    // With a mass of 1 the impulse equals the velocity. The sphere at 2.5 has its surface 2 m
    // away, so it gets 100 * (1 - 2 / 10) = 80.
    for (Rigidbody* rb : {near, mid, out})
        rb->AddExplosionForce(100, Vec3(0), 10, 0, ForceMode::Impulse);
    EXPECT_NEAR(near->velocity().x, 80, 0.5f);
    EXPECT_NEAR(mid->velocity().x, -50, 0.5f);
    EXPECT_EQ(out->velocity(), Vec3(0));
}

TEST_F(ForcesTest, ExplosionUpwardsModifierLifts) {
    GameObject* o = engine.createObject("S");
    o->transform().setPosition({3, 0, 0});
    o->addComponent<SphereCollider>();
    Rigidbody* rb = body(o, 1, false);
    rb->AddExplosionForce(100, Vec3(0), 10, 3, ForceMode::Impulse);
    // Centre and body are both at y = 0, so a plain explosion would push along X alone and the
    // lift comes from the modifier.
    EXPECT_GT(rb->velocity().y, 0.5f * rb->velocity().x);
}

TEST_F(ForcesTest, GravityDragConstraintsAndKinematic) {
    auto* falling = body(box("Falling", {0, 100, 0}, Vec3(1)));
    auto* dragged = body(box("Dragged", {10, 100, 0}, Vec3(1)), 1, false);
    dragged->drag = 100; // stops within one step
    dragged->setVelocity({5, 0, 0});
    auto* frozen = body(box("Frozen", {20, 100, 0}, Vec3(1)), 1, false);
    frozen->constraints = FreezePositionX;
    auto* kinematic = body(box("Kinematic", {30, 100, 0}, Vec3(1)));
    kinematic->isKinematic = true;
    steps(1);
    frozen->AddForce({10, 10, 0}, ForceMode::VelocityChange);
    kinematic->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    // Together with the step above this makes 50 steps, one second of game time.
    steps(49);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
    // Stepwise integration falls slightly further than the formula, about 5.0 m instead of 4.9,
    // which the tolerance has to allow for.
    EXPECT_NEAR(falling->transform().position().y, 100 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(dragged->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(frozen->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(frozen->velocity().y, 10, 1e-3f);
    EXPECT_EQ(kinematic->transform().position(), Vec3(30, 100, 0));
}

TEST_F(ForcesTest, SlowMotionShortensTheStep) {
    auto* rb = body(box("Body", {0, 0, 0}, Vec3(1)), 1, false);
    rb->setVelocity({1, 0, 0});
    engine.time().timeScale = 0.5f;
    engine.time().fixedDeltaTime = 0.01f;
    // If the time scale were ignored, the frame would hold two steps of 0.01 s and the body would
    // end at x = 0.02.
    engine.frame(0.02f); // 0.01 s of game time: one short step
    EXPECT_EQ(world.stepCount(), 1u);
    EXPECT_NEAR(rb->transform().position().x, 0.01f, 1e-5f);
}

} // namespace
} // namespace fc::test
