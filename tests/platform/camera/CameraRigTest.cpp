// Rig pipelines: free-look orbits, pan and tilt, dolly tracks, noise and extensions.
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraExtension.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace fc {
namespace {

// Locks the camera height at the final stage, as the game's height lock does.
class LockHeight : public CameraExtension {
    // The empty `describe` below registers no fields; the test relies on the default height.
    FC_COMPONENT(LockHeight, CameraExtension)
public:
    float height = 10;
    // Runs for each stage but acts only at the last, so the body has already placed the camera and
    // nothing later overwrites the height. x and z pass through untouched.
    void postPipelineStage(VirtualCamera&, CameraStage stage, CameraState& s, float) override {
        if (stage == CameraStage::Finalize) s.rawPosition.y = height;
    }
};
void LockHeight::describe(ClassBuilder<LockHeight>&) {}

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_LT(glm::distance(a, b), tol) << a.x << "," << a.y << "," << a.z;
}

// The hero stands at the origin with no rotation unless a test moves it, so expected camera
// positions can be read as offsets from it. Each test makes a single rig, which is therefore live
// without a priority being set.
class CameraRigTest : public ::testing::Test {
protected:
    Engine engine;
    CameraBrain* brain = engine.createObject("MainCamera")->addComponent<CameraBrain>();
    GameObject* hero = engine.createObject("Hero");
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

TEST_F(CameraRigTest, FreeLookOrbitsWithWrittenAndNamedAxisInput) {
    auto* rig = engine.createObject("fight")->addComponent<FreeLookCamera>();
    rig->follow = hero->handle();
    // With the input held at 1, 90 degrees a second for one second carries the camera from behind
    // the hero at (0, 2.5, -3) to its side at (-3, 2.5, 0), on the same radius of 3 and still
    // facing the hero.
    rig->xAxis.maxSpeed = 90;
    run(0.05f);
    expectNear(brain->transform().position(), {0, 2.5f, -3}); // middle ring behind the target
    rig->xAxis.inputValue = 1;                                // a quarter turn a second
    run(1.0f);
    expectNear(brain->transform().position(), {-3, 2.5f, 0}, 0.01f);
    expectNear(brain->transform().forward(), glm::normalize(Vec3(3, -2.5f, 0)), 0.01f);

    // The axis is declared before it is set, then read by name. Clearing the written x input stops
    // the first orbit, so only the height changes from here.
    engine.input().declareAxis("RotateVertical");
    rig->xAxis.inputValue = 0;
    rig->yAxis.inputAxisName = "RotateVertical";
    engine.input().setAxis("RotateVertical", 1);
    run(0.5f); // speed 2 per second: to the top ring
    EXPECT_FLOAT_EQ(rig->yAxis.value, 1);
    EXPECT_NEAR(brain->transform().position().y, 4.5f, 1e-3f);
}

TEST_F(CameraRigTest, PanTiltTurnsInputIntoClampedAngles) {
    auto* rig = engine.createObject("third")->addComponent<VirtualCamera>();
    rig->aim = fc::CameraAim::PanTilt;
    // The written input stays in force: one assignment drives all 60 frames. The tolerance of 0.6
    // is just over one frame's turn of 0.5 degrees.
    rig->panTilt.horizontal.inputValue = 0.1f; // 30 degrees a second
    rig->panTilt.vertical.inputValue = 1;
    run(1.0f);
    EXPECT_NEAR(rig->panTilt.horizontal.value, 30, 0.6f);
    EXPECT_FLOAT_EQ(rig->panTilt.vertical.value, 70); // clamped
    EXPECT_NEAR(deltaAngle(0, brain->transform().eulerAngles().y), 30, 0.6f);
}

TEST_F(CameraRigTest, FollowBodyAndLookAtAimFrameTheTarget) {
    auto* rig = engine.createObject("third")->addComponent<VirtualCamera>();
    rig->follow = hero->handle();
    rig->lookAt = hero->handle();
    rig->body = fc::CameraBody::Follow;
    rig->aim = fc::CameraAim::LookAt;
    // Facing +X, the hero turns the offset (0,2,-5) into (-5,2,0); added to (5,0,5) that gives
    // (0,2,5). From there the target lies along (5,-2,0).
    hero->transform().setPositionAndRotation({5, 0, 5}, fromEuler({0, 90, 0}));
    run(0.05f);
    expectNear(brain->transform().position(), {0, 2, 5}); // offset (0,2,-5) in the hero's heading
    expectNear(brain->transform().forward(), glm::normalize(Vec3(5, -2, 0)));
}

TEST_F(CameraRigTest, DollyRidesThePathAndStopsAtItsEnd) {
    GameObject* track = engine.createObject("track");
    track->transform().setPosition({0, 1, 0});
    auto* path = track->addComponent<DollyTrack>();
    // Waypoints are local to the track, so its height of 1 shows up in every expected position.
    // The two legs of 10 give a length of 20.
    path->waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    auto* rig = engine.createObject("dolly")->addComponent<VirtualCamera>();
    rig->body = fc::CameraBody::Dolly;
    rig->dolly.path = path->handleAs<DollyTrack>();
    struct Case {
        PathUnits units;
        float position, max;
        Vec3 expected;
    };
    // The first two cases name the same point in different units: 1.5 waypoints and 15 units are
    // both halfway along the second leg. A normalized 0.25 is 5 of 20 units, halfway along the
    // first.
    const Case cases[] = {
        {PathUnits::Waypoints, 1.5f, 2, {10, 1, 5}},
        {PathUnits::Distance, 15, 20, {10, 1, 5}},
        {PathUnits::Normalized, 0.25f, 1, {5, 1, 0}},
        {PathUnits::Waypoints, 7, 2, {10, 1, 10}}, // beyond the end: clamped
    };
    for (const Case& c : cases) {
        rig->dolly.positionUnits = c.units;
        rig->dolly.pathPosition = c.position;
        // The maximum depends on the units just set: last waypoint index, path length or 1. The
        // position itself is clamped when the rig is evaluated, so 7 ends at waypoint 2.
        EXPECT_FLOAT_EQ(rig->dollyMaxPosition(), c.max);
        run(1.0f / 60);
        expectNear(brain->transform().position(), c.expected);
    }
}

TEST_F(CameraRigTest, NoiseGainsShakeAndZeroStops) {
    auto* rig = engine.createObject("third")->addComponent<VirtualCamera>();
    run(0.1f);
    const Vec3 still = brain->transform().position();
    rig->noise.amplitudeGain = 3;
    rig->noise.frequencyGain = 3;
    // Keeps the largest offset over 30 frames, because noise can pass close to zero on any single
    // one.
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0f / 60);
        moved = std::max(moved, glm::distance(brain->transform().position(), still));
    }
    EXPECT_GT(moved, 0.02f);
    EXPECT_EQ(rig->state().rawPosition, still); // noise is a correction, never the raw pose
    // Zero amplitude is enough to stop the shake within one frame, though the frequency gain is
    // still 3.
    rig->noise.amplitudeGain = 0;
    run(1.0f / 60);
    expectNear(brain->transform().position(), still, 1e-6f);
}

TEST_F(CameraRigTest, ImpulseShakesListeningRigsForItsDuration) {
    auto* rig = engine.createObject("third")->addComponent<VirtualCamera>();
    auto* source = engine.createObject("fist")->addComponent<ImpulseSource>();
    source->definition.amplitudeGain = 2;
    run(0.1f);
    // The gain of 2 scales the unit velocity, so the very first frame already lifts the correction
    // above 1.
    source->generateImpulse({0, 1, 0});
    engine.frame(1.0f / 60);
    EXPECT_GT(rig->state().positionCorrection.y, 1.0f);
    // 18 frames run past the end of the impulse; the correction must then be exactly zero, with no
    // remainder left to drift.
    run(0.3f); // the default impulse lasts 0.2 s
    EXPECT_EQ(rig->state().positionCorrection, Vec3(0));
}

TEST_F(CameraRigTest, FinalStageExtensionRewritesTheRawHeight) {
    auto* rig = engine.createObject("third")->addComponent<VirtualCamera>();
    rig->follow = hero->handle();
    rig->body = fc::CameraBody::Follow;
    rig->gameObject().addComponent<LockHeight>();
    run(0.05f);
    // Follow alone would give (0,2,-5). Only the height is replaced.
    expectNear(brain->transform().position(), {0, 10, -5});
}

} // namespace
} // namespace fc
