// The car controller: throttle, steering and brake through the wheels, reversing, the top
// speed, the can-control switch, the engine switch and the engine pitch.
#include "CarRig.h"

#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

TEST(CarController, DrivesForwardUnderThrottleAndSteersRight) {
    CarRig rig;
    // Lets the car settle on its suspension before the starting point is taken.
    rig.run(1);
    const Vec3 rest = rig.position();
    rig.controller->throttleInput = 1;
    rig.run(3);
    EXPECT_GT(rig.position().z - rest.z, 10.0f);
    EXPECT_NEAR(rig.position().x, rest.x, 0.3f);
    EXPECT_GT(rig.speedKmh(), 20.0f);

    const Vec3 straight = rig.position();
    rig.controller->steerInput = 1;
    rig.run(1.5f);
    EXPECT_GT(rig.position().x - straight.x, 2.0f);
    const float yaw = rig.car->transform().eulerAngles().y;
    EXPECT_GT(yaw, 30.0f);
    // Turning right raises the yaw. The upper bound rejects a left turn should angles be reported
    // as 0 to 360, where 40 degrees left would read 320.
    EXPECT_LT(yaw, 180.0f);
}

TEST(CarController, BrakesToAStop) {
    CarRig rig;
    rig.controller->throttleInput = 1;
    rig.run(3);
    // Without real speed first, coming to a stop would prove nothing.
    ASSERT_GT(rig.speedKmh(), 20.0f);
    const Vec3 braking = rig.position();
    rig.controller->throttleInput = 0;
    rig.controller->brakeInput = 1;
    rig.run(3);
    EXPECT_NEAR(rig.speedKmh(), 0, 0.5f);
    EXPECT_LT(rig.position().z - braking.z, 25.0f);
}

TEST(CarController, BackwardsThrottleBrakesThenReversesUpToTheReverseSpeed) {
    CarRig rig;
    rig.controller->throttleInput = 1;
    rig.run(3);
    const float forward = rig.speedKmh();
    rig.controller->throttleInput = -1;
    // Half a second is enough to lose more than 5 km/h but must not yet take the car backwards.
    // The speed is signed, so reversing would show as a negative value.
    rig.run(0.5f);
    EXPECT_LT(rig.speedKmh(), forward - 5); // braking, not yet reversing
    EXPECT_GT(rig.speedKmh(), -1.0f);
    rig.run(8);
    EXPECT_LT(rig.speedKmh(), -15.0f);
    // Reverse speed is a positive setting, negated for the comparison, with 3 km/h allowed for
    // overshoot.
    EXPECT_GT(rig.speedKmh(), -rig.controller->reverseSpeed - 3);
}

TEST(CarController, TopSpeedHolds) {
    CarRig rig;
    rig.controller->topSpeed = 30;
    rig.controller->throttleInput = 1;
    float fastest = 0;
    for (int i = 0; i < 40; ++i) {
        rig.run(0.2f);
        // Keeps the peak over 8 s, so a brief overshoot counts too. The lower bound shows that the
        // limit was really reached.
        fastest = std::max(fastest, rig.speedKmh());
    }
    EXPECT_GT(fastest, 27.0f);
    EXPECT_LT(fastest, 32.0f);
}

TEST(CarController, WithoutControlInputsAreIgnoredAndTheCarHoldsItsBrakes) {
    CarRig rig;
    rig.controller->throttleInput = 1;
    rig.run(2);
    ASSERT_GT(rig.speedKmh(), 10.0f);
    // Throttle stays at 1 and steering is set to 1 below, so stopping in a straight line shows
    // that both are ignored.
    rig.controller->canControl = false;
    rig.controller->steerInput = 1;
    rig.run(3);
    EXPECT_NEAR(rig.speedKmh(), 0, 0.5f);
    const Vec3 parked = rig.position();
    rig.run(2);
    EXPECT_LT(glm::distance(rig.position(), parked), 0.05f);
    EXPECT_NEAR(rig.car->transform().eulerAngles().y, 0, 1.0f); // never steered
}

TEST(CarController, EngineOffGivesNoDriveAndStopsItsSound) {
    CarRig rig;
    auto* sound = rig.car->addComponent<AudioSource>();
    sound->loop = true;
    rig.controller->engineSound = sound->handleAs<AudioSource>();
    rig.controller->EngineOff();
    EXPECT_FALSE(sound->isPlaying());
    rig.controller->throttleInput = 1;
    rig.run(2);
    EXPECT_NEAR(rig.speedKmh(), 0, 0.5f);
    // Throttle is still 1, so switching the engine on is enough to move the car.
    rig.controller->EngineOn();
    rig.run(2);
    EXPECT_GT(rig.speedKmh(), 10.0f);
}

TEST(CarController, EnginePitchRisesWithSpeedAndIsOneWithoutATopSpeed) {
    struct Case {
        float topSpeed, speed, pitch;
    };
    // Pitch is 1 + |speed| / top speed, at most 2: 50 of 100 gives 1.5 in either direction, and
    // 300 is capped. A top speed of 0 gives 1 instead of a division by zero.
    const Case cases[] = {
        {100, 0, 1}, {100, 50, 1.5f}, {100, -50, 1.5f}, {100, 300, 2}, {0, 50, 1}};
    CarRig rig;
    for (const Case& c : cases) {
        rig.controller->topSpeed = c.topSpeed;
        // No frame runs inside this loop, so the speed written here is the one EnginePitch reads.
        rig.controller->currentSpeed = c.speed;
        EXPECT_FLOAT_EQ(rig.controller->EnginePitch(), c.pitch) << c.topSpeed << " " << c.speed;
    }
    // The sound follows while driving.
    auto* sound = rig.car->addComponent<AudioSource>();
    rig.controller->engineSound = sound->handleAs<AudioSource>();
    rig.controller->topSpeed = 100;
    rig.controller->throttleInput = 1;
    rig.run(3);
    // The tolerance of 0.05 equals 5 km/h at this top speed, leaving room for the pitch to lag
    // slightly behind the speed.
    EXPECT_NEAR(sound->pitch, 1 + rig.speedKmh() / 100, 0.05f);
    EXPECT_GT(sound->pitch, 1.2f);
}

} // namespace
} // namespace fc::test
