// The hero camera: the pivot camera's orbit, wall avoidance, aiming zoom, death and driving
// views and slow motion; the look-input feeders of the two rigs and the height lock.
#include "CoreFixture.h"

#include "hero/CamPivotController.h"
#include "hero/CameraRigCustomInput.h"
#include "hero/CustomLockCameraY.h"
#include "hero/FreeLookCustomInput.h"
#include "hero/Weapon.h"
#include "level/VehicleSeat.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/core/Log.h"

#include <cmath>

// A drivable vehicle reduced to its seat.
class SeatTestCar : public fc::Component, public VehicleSeat {
    // The seat has no transform and no speed, so a view built on this car can rely only on its
    // position, its rotation and its type. The type can be changed during a test to switch between
    // driving views.
    FC_COMPONENT(SeatTestCar, fc::Component)
public:
    int32_t type = 0;
    fc::Transform* SeatLocation() override { return nullptr; }
    int32_t SeatVehicleType() const override { return type; }
    fc::Vec3 SeatVelocity() const override { return fc::Vec3(0); }
    fc::Vec3 SeatPosition() const override { return transform().position(); }
    void SetDriverIn(bool) override {}
};
void SeatTestCar::describe(fc::ClassBuilder<SeatTestCar>&) {}

namespace herotest {
namespace {

class PivotCamera : public HeroWorld {
protected:
    // The pivot with its child camera (60 degrees), at `at` looking along +Z.
    CamPivotController* pivot(const fc::Vec3& at = {0, 1.5f, 0}) {
        // Also sets cam, which stays null until this has run, so a test must call pivot() before
        // camAt() or any use of cam.
        fc::GameObject* p = engine.createObject("CameraPivot");
        p->transform().setPosition(at);
        fc::GameObject* c = engine.createObject("PivotCamera", &p->transform());
        cam = c->addComponent<fc::Camera>();
        cam->fieldOfView = 60;
        return p->addComponent<CamPivotController>();
    }
    fc::Vec3 camAt() const { return cam->transform().position(); }
    // An axis keeps its value until it is set again, so one call acts as a held stick through
    // every following run(); look(0, 0) lets go.
    void look(float horizontal, float vertical) {
        engine.input().setAxis("RotateHorizontal", horizontal);
        engine.input().setAxis("RotateVertical", vertical);
    }
    fc::Camera* cam = nullptr;
};

TEST_F(PivotCamera, PitchStaysWithinItsLimitsAndYawIsUnbounded) {
    CamPivotController* p = pivot();
    run(0.1f);
    look(0, 1); // up, for long
    run(3);
    EXPECT_FLOAT_EQ(p->rotxtarget, -80);
    // rotxtarget is the clamped goal and is compared exactly; rotX is the pitch in use and is
    // allowed a small remainder.
    EXPECT_NEAR(p->rotX, -80, 0.01f);
    look(0, -1);
    run(3);
    EXPECT_FLOAT_EQ(p->rotxtarget, 80);
    EXPECT_NEAR(p->transform().eulerAngles().x, 80, 0.05f);

    look(1, 0);
    const float yaw = p->rotY;
    run(2); // 100 x 5 = 500 degrees per second of full look input
    // 500 degrees per second for 2 s gives 1000, nearly three full turns, so rotY must keep
    // counting and not wrap at 360.
    EXPECT_NEAR(p->rotY - yaw, 1000, 10);
}

TEST_F(PivotCamera, AimingHalvesTheOrbitSpeed) {
    CamPivotController* p = pivot();
    run(0.1f);
    look(1, 0);
    engine.frame(0); // latch the axis without running the orbit for any time
    struct Case {
        bool aiming;
        float degrees;
    } cases[] = {{false, 50}, {true, 25}}; // 0.1 s x k x RotationSpeed 5
    // Orbit is called directly with its own time step, so the result does not depend on frame
    // timing. Without aiming it is 0.1 x 100 x 5 = 50 degrees; aiming halves the 100 to 50 and
    // gives 25.
    for (const Case& c : cases) {
        p->Aiming = c.aiming;
        const float before = p->rotY;
        p->Orbit(0.1f);
        EXPECT_NEAR(p->rotY - before, c.degrees, 1e-3f) << c.aiming;
    }
}

TEST_F(PivotCamera, AWallBetweenShoulderAndCameraPullsTheCameraInFrontOfIt) {
    CamPivotController* p = pivot();
    run(1.5f); // the distance settles at 3
    const fc::Vec3 open = camAt();
    // With the pivot at (0, 1.5, 0) looking along +Z, the free camera sits 3 m behind it, 0.6 m to
    // its right and 0.45 m above it.
    EXPECT_NEAR(open.z, -3, 0.01f);
    EXPECT_NEAR(open.x, 0.6f, 1e-3f);
    EXPECT_NEAR(open.y, 1.95f, 1e-3f);

    struct Case {
        int layer;
        float expectedZ;
    } cases[] = {{0, -1.35f}, {9, -1.35f}, {kTriggerLayer, -3}}; // a face at z = -1.4
    for (const Case& c : cases) {
        fc::GameObject* wall = box("Wall", {0, 1.5f, -1.5f}, {10, 10, 0.2f}, c.layer);
        run(0.05f);
        EXPECT_NEAR(camAt().z, c.expectedZ, 1e-3f) << c.layer;
        engine.destroy(wall);
        // The camera must be back at full distance within this short run, or the next case would
        // start from the pulled-in position.
        run(0.05f);
    }
    EXPECT_NEAR(camAt().z, -3, 1e-3f);
    // Bits 0 and 9 make 1 + 512 = 513, the two layers that stopped the camera above.
    EXPECT_EQ(p->CameraCollisionLayer, 1 << 0 | 1 << 9);
}

TEST_F(PivotCamera, FollowsTheHeroAndAimingMovesToTheGunAndZooms) {
    ground();
    Hero h = hero({4, 0, 2});
    CamPivotController* p = pivot();
    run(1);
    // The test never assigns the target; the pivot has to find the hero in the scene by itself.
    EXPECT_EQ(p->PlayerTarget.get(), h.tpc);
    // A hero without a spine object is followed from its root position, so the expected point
    // falls back in the same way.
    const fc::GameObject* spine = h.tpc->HumanoidSpine.get();
    const fc::Vec3 base = spine ? spine->transform().position() : h.position();
    EXPECT_LT(glm::length(p->transform().position() - (base + fc::Vec3(0, p->TargetHeight, 0))),
              0.02f);

    fc::GameObject* gun = engine.createObject("Pistol", &h.object->transform());
    gun->transform().setLocalPosition({0.3f, 1.3f, 0.4f});
    auto* weapon = gun->addComponent<Weapon>();
    weapon->CameraAimingPosition = {0.3f, 0.1f, -0.5f};
    weapon->CameraFOV = 30;
    h.tpc->WeaponInUse = weapon->handleAs<Weapon>();
    h.tpc->WeaponID = 0; // held outside the rack
    h.tpc->IsArmed = true;
    h.tpc->IsAiming = true;
    run(0.6f);
    EXPECT_NEAR(cam->fieldOfView, 30, 0.1f);
    const fc::Transform& g = gun->transform();
    // The offset mixes two frames: sideways and up follow the gun's own axes, while the depth of
    // -0.5 runs along the pivot's view direction. The camera thus stays behind the line of sight
    // even when the gun is not exactly aligned with it.
    const fc::Vec3 spot =
        g.position() + g.right() * 0.3f + g.up() * 0.1f + p->transform().forward() * -0.5f;
    EXPECT_LT(glm::length(camAt() - spot), 0.01f);

    // A gun without an aim mode keeps the shoulder view.
    weapon->AimMode = WeaponAimMode::None;
    h.tpc->IsAiming = true;
    run(0.6f);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.2f);
    EXPECT_NEAR(p->ActualDistance, 1, 0.01f); // armed: the closer shoulder view
    h.tpc->IsAiming = false;
    h.tpc->WeaponID = -1;
    run(1.5f);
    // With no weapon in hand the shoulder view returns from 1 m to the unarmed 3 m; the longer run
    // gives the distance time to settle.
    EXPECT_NEAR(p->ActualDistance, 3, 0.01f);
}

TEST_F(PivotCamera, AtDeathTheCameraFramesTheBody) {
    ground();
    Hero h = hero({0, 0, 0});
    CamPivotController* p = pivot();
    run(0.5f);
    // Only the health is set; the hero must notice it and die by itself during the run below,
    // which the assertion on IsDead confirms before the camera is judged.
    h.tpc->Health = 0;
    run(0.3f);
    ASSERT_TRUE(h.tpc->IsDead);
    look(1, 1);
    const float yaw = p->rotY;
    run(0.2f);
    EXPECT_FLOAT_EQ(p->rotY, yaw); // no orbit while dead
    const fc::GameObject* spineObj = h.tpc->HumanoidSpine.get();
    const fc::Vec3 spine = spineObj ? spineObj->transform().position() : h.position();
    const fc::Transform& t = p->transform();
    // In this view the pivot sits on the spine itself, without the TargetHeight that is added
    // while the hero is alive.
    EXPECT_LT(glm::length(t.position() - spine), 1e-3f);
    EXPECT_LT(glm::length(camAt() - (spine - t.forward() * 3.0f + t.right())), 1e-3f);
    // The camera stands 3 m back and 1 m to the right, so looking along the pivot's forward would
    // miss the body by about 18 degrees (a dot product of 0.949). Passing 0.999 means that it is
    // turned towards the spine to within about 2.6 degrees.
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(spine - camAt())), 0.999f);
}

TEST_F(PivotCamera, WhileDrivingItTurnsBehindTheVehicleAfterThreeIdleSeconds) {
    ground();
    Hero h = hero({0, 0, 0});
    fc::GameObject* carObj = engine.createObject("Car");
    carObj->transform().setPosition({0, 0.5f, 0});
    carObj->transform().setEulerAngles({0, 90, 0});
    auto* car = carObj->addComponent<SeatTestCar>();
    CamPivotController* p = pivot();
    run(0.2f);
    h.tpc->VehicleInArea = car->handleAs<VehicleSeat>();
    h.tpc->IsDriving = true;
    // Stops short of the three seconds; the next run brings the idle time to 3.1 s, past the
    // limit.
    run(2.5f);
    EXPECT_FALSE(p->VehicleCameraAutoRotation);
    EXPECT_NEAR(p->rotY, 0, 1);
    run(0.6f);
    EXPECT_TRUE(p->VehicleCameraAutoRotation);
    run(3);
    EXPECT_NEAR(p->rotY, 90, 1); // the shorter way round
    // A reference, not a copy, so the later check against the 5 m view reads the pivot's pose at
    // that moment.
    const fc::Transform& t = p->transform();
    EXPECT_LT(glm::length(camAt() - (t.position() - t.forward() * 7.0f + t.up() * 1.5f)), 0.01f);

    look(0.5f, 0); // any look input hands the view back to the player
    run(0.1f);
    EXPECT_FALSE(p->VehicleCameraAutoRotation);
    // Look input also clears the idle timer, so the full three seconds must pass again before the
    // view turns by itself.
    EXPECT_FLOAT_EQ(p->CurrentTimeToAutoRotation, 0);
    car->type = 1;
    look(0, 0);
    run(0.1f);
    // Type 1 brings the camera from 7 m to 5 m behind the pivot at the same height of 1.5 m.
    EXPECT_LT(glm::length(camAt() - (t.position() - t.forward() * 5.0f + t.up() * 1.5f)), 0.01f);
}

TEST_F(PivotCamera, SlowMotionRecoversOverThePhysicsStepsAndEndsOnTime) {
    CamPivotController* p = pivot();
    run(0.1f);
    p->DoSlowMotion(0.1f, 5);
    fc::Time& clock = engine.time();
    EXPECT_FLOAT_EQ(clock.timeScale, 0.1f);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.002f); // the step shrinks with the scale
    engine.frame(0.02f);                           // 0.002 s of game time: one physics step
    // One physics step adds 0.02 / 5 = 0.004 to the scale, taking it from 0.1 to 0.104.
    EXPECT_NEAR(clock.timeScale, 0.1f + 0.02f / 5, 1e-5f);
    float last = clock.timeScale;
    const double start = clock.time;
    // Measured in game time, which runs slower than the frames passed in while the scale is below
    // 1, so the number of frames is not fixed. The loop ends shortly before the 2 s mark and the
    // next one crosses it.
    while (clock.time - start < 1.9) {
        engine.frame(0.02f);
        ASSERT_GE(clock.timeScale, last);
        last = clock.timeScale;
    }
    // The physics step is not stretched again as the scale rises; it keeps the short value until
    // the slow motion ends.
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.002f);
    while (clock.time - start < 2.05)
        engine.frame(0.02f);
    EXPECT_FLOAT_EQ(clock.timeScale, 1); // "DisableSlowmotion" 0.4 x 5 s later
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(p->SlowDownLenght, 1);

    // A scale or length that would stall or divide the recovery is refused.
    const float bad[][2] = {{0, 5}, {-1, 5}, {0.1f, 0}};
    for (const auto& b : bad) {
        // A fresh capture for each case, so every refused call has to log its own error and cannot
        // pass on an earlier one.
        fc::LogCapture log;
        p->DoSlowMotion(b[0], b[1]);
        EXPECT_FLOAT_EQ(clock.timeScale, 1);
        EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.02f);
        EXPECT_TRUE(log.has(fc::LogLevel::Error, "slow motion"));
    }
}

TEST_F(PivotCamera, ASceneChangeDuringSlowMotionRestoresTheNormalStep) {
    CamPivotController* p = pivot();
    run(0.1f);
    p->DoSlowMotion(0.1f, 5);
    engine.destroy(&p->gameObject()); // its "DisableSlowmotion" dies with it
    engine.frame(0.02f);
    // The clock belongs to the engine and outlives the pivot; without this the step of 0.002 s
    // would carry over into whatever runs next.
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
}

TEST_F(PivotCamera, AShotKicksThePitchUnlessShakeIsOff) {
    CamPivotController* p = pivot();
    p->Shake(2);
    // No frame runs in between: the kick of 2 goes straight into rotX as half its size. With
    // shaking off, the second call must leave that 1 in place.
    EXPECT_FLOAT_EQ(p->rotX, 1);
    p->CameraShakeWhenShooting = false;
    p->Shake(2);
    EXPECT_FLOAT_EQ(p->rotX, 1);
}

// ---- the rigs' input feeders and the height lock ---------------------------------------------

using RigInput = HeroWorld;

TEST_F(RigInput, ThirdPersonRigTakesLookInputUnlessFrozenAtFixedValues) {
    fc::GameObject* o = engine.createObject("thirdPersonCamera");
    auto* rig = o->addComponent<fc::VirtualCamera>();
    rig->aim = fc::CameraAim::PanTilt;
    auto* in = o->addComponent<CameraRigCustomInput>();
    // The fixed horizontal value used while the input is frozen; it is scaled by 0.1 like the look
    // axes, which gives the 0.2 checked below.
    in->h = 2;
    engine.input().setAxis("RotateHorizontal", 1);
    engine.input().setAxis("RotateVertical", -0.5f);
    engine.frame(1.0f / 60);
    ASSERT_EQ(in->pov(), &rig->panTilt);
    EXPECT_FLOAT_EQ(rig->panTilt.vertical.value, 15); // the start position
    // Axes reach the rig at a tenth of their size with their sign kept: 1 becomes 0.1 and -0.5
    // becomes -0.05.
    EXPECT_FLOAT_EQ(rig->panTilt.horizontal.inputValue, 0.1f);
    EXPECT_FLOAT_EQ(rig->panTilt.vertical.inputValue, -0.05f);

    in->SetRopeThrowRotation();
    EXPECT_FLOAT_EQ(rig->panTilt.vertical.value, -24);
    EXPECT_FLOAT_EQ(rig->panTilt.horizontal.value, 24);
    run(0.1f);
    EXPECT_FLOAT_EQ(rig->panTilt.horizontal.inputValue, 0.2f); // h x 0.1; look input ignored
    EXPECT_FLOAT_EQ(rig->panTilt.vertical.inputValue, 0);

    run(1.2f); // the start position's releases (1 s after each of its two calls) pass
    EXPECT_FALSE(in->useCustomValue);
    in->SetRotationAndStopRotation();
    EXPECT_FLOAT_EQ(rig->panTilt.vertical.value, 15);
    EXPECT_FLOAT_EQ(rig->panTilt.horizontal.value, 0);
    run(1.5f);
    EXPECT_TRUE(in->useCustomValue); // frozen until something starts the rotation again

    in->SetStartPosition(); // frees the input again 1 s later
    run(0.9f);
    EXPECT_TRUE(in->useCustomValue);
    run(0.2f);
    EXPECT_FALSE(in->useCustomValue);
    // The horizontal axis has been held at 1 since the start, so the live 0.1 returns as soon as
    // the freeze ends, without new input.
    EXPECT_FLOAT_EQ(rig->panTilt.horizontal.inputValue, 0.1f);
}

// The third-person rig as the gameplay scene should set it up: framing body and pan-tilt
// aim, with a negative vertical speed so that dragging up looks up.
TEST_F(RigInput, ThirdPersonRigOrbitsTheHeroWithLookInput) {
    // With no blend time the brain takes over the rig's pose at once, so the positions measured
    // below are the rig's own.
    engine.createObject("Brain")->addComponent<fc::CameraBrain>()->defaultBlend = 0;
    fc::GameObject* target = engine.createObject("hero");
    target->transform().setPosition({5, 0, 5});
    fc::GameObject* o = engine.createObject("thirdPersonCamera");
    auto* rig = o->addComponent<fc::VirtualCamera>();
    rig->follow = target->handle();
    rig->body = fc::CameraBody::Framing;
    rig->framing.distance = 4;
    rig->framing.trackedOffset = {0, 1.6f, 0};
    rig->aim = fc::CameraAim::PanTilt;
    rig->panTilt.vertical.maxSpeed = -300;
    o->addComponent<CameraRigCustomInput>();
    run(1.2f); // past the start position's hold
    const fc::Vec3 focus(5, 1.6f, 5);
    // The compass direction from the focus point to the camera: 0 is +Z and 180 is behind a hero
    // facing +Z. atan2 returns values from -180 to 180, so 180 + 30 = 210 reads as -150.
    auto heading = [&] {
        const fc::Vec3 d = o->transform().position() - focus;
        return glm::degrees(std::atan2(d.x, d.z));
    };
    EXPECT_NEAR(glm::length(o->transform().position() - focus), 4, 0.01f);
    EXPECT_NEAR(heading(), 180, 1); // behind the hero (heading 0)
    engine.input().setAxis("RotateHorizontal", 1);
    run(1); // 0.1 x 300 = 30 degrees per second
    engine.input().setAxis("RotateHorizontal", 0);
    run(0.1f);
    EXPECT_NEAR(rig->panTilt.horizontal.value, 30, 1);
    EXPECT_NEAR(heading(), -150, 1.5f); // the camera went round to the hero's left
    EXPECT_NEAR(glm::length(o->transform().position() - focus), 4, 0.01f);
    const float pitch = rig->panTilt.vertical.value;
    engine.input().setAxis("RotateVertical", 1); // drag up: look up
    run(0.5f);
    // A positive pitch looks down, so looking up lowers the value. Half a second at 0.1 x 300
    // degrees per second is about 15 degrees, and the check asks for more than 10.
    EXPECT_LT(rig->panTilt.vertical.value, pitch - 10);
}

TEST_F(RigInput, TheStartViewSitsBehindTheHeroWhicheverWayItFaces) {
    fc::GameObject* target = engine.createObject("hero");
    target->transform().setRotation(fc::fromEuler({0, 90, 0}));
    fc::GameObject* o = engine.createObject("thirdPersonCamera");
    auto* rig = o->addComponent<fc::VirtualCamera>();
    rig->follow = target->handle();
    rig->aim = fc::CameraAim::PanTilt;
    auto* in = o->addComponent<CameraRigCustomInput>();
    engine.frame(1.0f / 60);
    // The pan is a world heading, so it starts from the followed hero's 90 degrees; the rope throw
    // adds its 24 to that and gives 114. Without a follow target, as in the first rig test, the
    // same calls give 0 and 24.
    EXPECT_NEAR(rig->panTilt.horizontal.value, 90, 0.01f);
    in->SetRopeThrowRotation();
    EXPECT_NEAR(rig->panTilt.horizontal.value, 114, 0.01f);
}

TEST_F(RigInput, FightRigTakesLookInputOnItsOrbitAxes) {
    fc::GameObject* o = engine.createObject("FightCamera");
    auto* rig = o->addComponent<fc::FreeLookCamera>();
    o->addComponent<FreeLookCustomInput>();
    engine.input().setAxis("RotateHorizontal", -1);
    engine.input().setAxis("RotateVertical", 0.5f);
    run(0.05f);
    // The free-look rig takes the same tenth of the input, here on its own x and y orbit axes.
    EXPECT_FLOAT_EQ(rig->xAxis.inputValue, -0.1f);
    EXPECT_FLOAT_EQ(rig->yAxis.inputValue, 0.05f);
}

TEST_F(RigInput, HeightLockPinsTheCameraHeightOnly) {
    engine.createObject("Brain")->addComponent<fc::CameraBrain>()->defaultBlend = 0;
    fc::GameObject* o = engine.createObject("cinematicCamera");
    o->transform().setPosition({3, 2, 4});
    auto* rig = o->addComponent<fc::VirtualCamera>();
    o->addComponent<CustomLockCameraY>();
    run(0.05f);
    // Only y changes, from 2 to the lock's default of 10, while x and z pass through untouched.
    // The rig's computed state is read here, not the object's transform.
    EXPECT_EQ(rig->state().rawPosition, fc::Vec3(3, 10, 4));
}

} // namespace
} // namespace herotest
