// Walking, running on energy, jumping, stepping and the hand-over to climbing.
#include "CoreFixture.h"

#include <vector>

namespace herotest {
namespace {

using Locomotion = HeroWorld;

TEST_F(Locomotion, HoldingForwardWalksTheHeroAlongTheStreet) {
    ground();
    Hero h = hero();
    run(0.2f);
    stick(1);
    run(1.5f);
    EXPECT_TRUE(h.tpc->IsGrounded);
    EXPECT_TRUE(h.tpc->IsMoving);
    EXPECT_FALSE(h.tpc->IsRunning);
    EXPECT_NEAR(h.tpc->VelocityMultiplier, 0.6f, 0.02f);
    EXPECT_FLOAT_EQ(h.tpc->Speed, 13);
    // 13 x 0.6 = 7.8 units per second once the multiplier has settled.
    EXPECT_GT(h.position().z, 6.0f);
    EXPECT_NEAR(h.position().x, 0, 0.05f);
    EXPECT_NEAR(h.position().y, 0, 0.1f);

    // Letting go slows to a stop.
    stick(0);
    run(2);
    const float z = h.position().z;
    run(0.5f);
    EXPECT_NEAR(h.position().z, z, 0.05f);
    EXPECT_FALSE(h.tpc->IsMoving);
}

TEST_F(Locomotion, StickRightTurnsTheHeroToTheCameraRight) {
    ground();
    Hero h = hero();
    run(0.2f);
    stick(0, 1);
    run(1.5f);
    EXPECT_GT(h.position().x, 4.0f);
    EXPECT_NEAR(h.object->transform().eulerAngles().y, 90, 3);
}

TEST_F(Locomotion, RunningIsFasterAndEndsWhenTheEnergyRunsOut) {
    box("Avenue", {0, -0.5f, 0}, {20, 1, 1000}, kGroundLayer);
    Hero h = hero();
    run(0.2f);
    hold("RunButton"); // forces forward input on its own
    run(1);
    EXPECT_TRUE(h.tpc->IsRunning);
    EXPECT_TRUE(h.tpc->isEnergyUsing);
    EXPECT_GT(h.tpc->VelocityMultiplier, 1.5f);
    EXPECT_LT(h.tpc->currentEnergy, 100 - 6.5f); // 7.5 per second while running
    EXPECT_GT(h.position().z, 10.0f);

    h.tpc->currentEnergy = 1;
    while (h.tpc->currentEnergy > 0)
        engine.frame(1.0f / 60);
    run(0.1f);
    EXPECT_FALSE(h.tpc->isEnergyAvalible);
    EXPECT_FALSE(h.tpc->IsRunning);
    EXPECT_TRUE(h.tpc->IsMoving); // the held button still walks the hero forward
    run(2);
    EXPECT_NEAR(h.tpc->VelocityMultiplier, 0.6f, 0.05f);
    const float z = h.position().z;
    run(0.5f);
    EXPECT_GT(h.position().z, z + 3.0f);

    // Refilling at 5 per second from 0, it runs again once above 30: about 6 s later.
    float waited = 2.6f;
    while (!h.tpc->IsRunning && waited < 10) {
        engine.frame(1.0f / 60);
        waited += 1.0f / 60;
    }
    EXPECT_NEAR(waited, 6.1f, 0.25f);
    EXPECT_GT(h.tpc->currentEnergy, 30);
}

TEST_F(Locomotion, HeldJumpGivesAJumpAndADoubleJumpButNoThird) {
    ground();
    Hero h = hero();
    run(0.3f);
    hold("JumpButton");
    int impulses = 0;
    float lastVy = h.rb->velocity().y;
    bool leftGround = false;
    bool sawDouble = false;
    float peak = 0;
    // Up to the first touchdown; the held button jumps again from there.
    for (int frame = 0; frame < 240; ++frame) {
        engine.frame(1.0f / 60);
        if (leftGround && h.position().y < 0.05f) break;
        const float vy = h.rb->velocity().y;
        if (vy - lastVy > 3) ++impulses;
        lastVy = vy;
        peak = std::max(peak, h.position().y);
        if (h.position().y > 0.3f) leftGround = true;
        if (frame == 0) {
            EXPECT_TRUE(h.tpc->IsJumping);
            EXPECT_FALSE(h.tpc->doubleJumpStarted);
        }
        sawDouble = sawDouble || h.tpc->doubleJumpStarted;
    }
    EXPECT_EQ(impulses, 2);
    EXPECT_TRUE(sawDouble);
    EXPECT_GT(peak, 2.0f);
    EXPECT_TRUE(leftGround);
}

TEST_F(Locomotion, AJumpingHeroIsNeverGrounded) {
    ground();
    Hero h = hero();
    run(0.3f);
    h.tpc->IsJumping = true; // as during the 0.5 s after a jump, feet still on the street
    h.rb->isKinematic = true;
    run(0.1f);
    EXPECT_FALSE(h.tpc->IsGrounded);
    h.tpc->_disablejump();
    run(0.1f);
    EXPECT_TRUE(h.tpc->IsGrounded);
}

TEST_F(Locomotion, StepCorrectionClimbsALowStep) {
    // Low step: its top lies between 0.03 and half of FootstepHeight (0.275) above the feet.
    ground();
    box("Kerb", {0, 0.1f, 14}, {10, 0.2f, 20}, kGroundLayer);
    Hero h = hero();
    run(0.2f);
    stick(1);
    run(1.5f);
    EXPECT_GT(h.position().z, 5.0f);
    EXPECT_GT(h.position().y, 0.15f);
}

TEST_F(Locomotion, AHighObstacleInsideTheStepProbeStopsTheHero) {
    ground();
    // 0.4 above the feet: more than half of FootstepHeight, less than the probe's reach.
    box("Ledge", {0, 0.2f, 3}, {10, 0.4f, 2}, kGroundLayer);
    Hero h = hero();
    run(0.2f);
    stick(1);
    run(2);
    EXPECT_LT(h.position().z, 2.1f);
    EXPECT_LT(h.position().y, 0.1f);
    EXPECT_LT(h.tpc->VelocityMultiplier, 0.3f);
}

TEST_F(Locomotion, WalkingIntoAWallStartsAClimb) {
    ground();
    box("Wall", {0, 10, 3}, {10, 20, 1}, kBuildingLayer, "Building");
    Hero h = hero({0, 0, 0}, true);
    FreeClimb* climb = h.object->getComponent<FreeClimb>();
    run(0.2f);
    stick(1);
    for (int i = 0; i < 120 && !h.tpc->climbStarted; ++i)
        engine.frame(1.0f / 60);
    ASSERT_TRUE(h.tpc->climbStarted);
    EXPECT_TRUE(h.tpc->IsClimbing);
    EXPECT_FALSE(h.tpc->IsGrounded);
    run(0.1f);
    EXPECT_TRUE(climb->isClimbing); // the controller hands its steps to the climb
    EXPECT_FALSE(h.tpc->InverseKinematics);
    const float y = h.position().y;
    run(1);
    EXPECT_GT(h.position().y, y + 1); // climbing up the wall with the stick pushed
}

TEST_F(Locomotion, DisabledLocomotionIgnoresTheStickUntilEnabled) {
    ground();
    Hero h = hero();
    run(0.2f);
    h.tpc->DisableLocomotionForTime(1);
    stick(1);
    run(0.9f);
    EXPECT_NEAR(h.position().z, 0, 0.05f);
    EXPECT_TRUE(h.tpc->DisableAllMove);
    run(1);
    EXPECT_FALSE(h.tpc->DisableAllMove);
    EXPECT_GT(h.position().z, 1.0f);
}

TEST_F(Locomotion, ARollCarriesTheHeroForwardUntilItsClipEnds) {
    ground();
    Hero h = hero();
    run(0.3f);
    tap("RollButton");
    bool rolled = false;
    for (int i = 0; i < 30 && !rolled; ++i) {
        engine.frame(1.0f / 60);
        rolled = h.tpc->IsRolling;
    }
    ASSERT_TRUE(rolled); // the clip's "roll" event
    EXPECT_FALSE(h.tpc->InverseKinematics);
    run(0.5f);
    EXPECT_GT(h.position().z, 2.0f); // 6 units per second while rolling
    run(1.0f);
    EXPECT_FALSE(h.tpc->IsRolling); // "rollout" and "_disableroll"
    EXPECT_TRUE(h.tpc->InverseKinematics);
    const float z = h.position().z;
    run(0.5f);
    EXPECT_NEAR(h.position().z, z, 0.05f);
}

TEST_F(Locomotion, CrouchFollowsTheHeldButtonAndSlowsTheHero) {
    ground();
    Hero h = hero();
    run(0.2f);
    hold("CrouchButton");
    run(0.1f);
    EXPECT_TRUE(h.tpc->IsCrouched);
    EXPECT_FLOAT_EQ(h.tpc->Speed, 5);
    letGo("CrouchButton");
    run(0.1f);
    EXPECT_FALSE(h.tpc->IsCrouched);
    EXPECT_FLOAT_EQ(h.tpc->Speed, 13);
}

} // namespace
} // namespace herotest
