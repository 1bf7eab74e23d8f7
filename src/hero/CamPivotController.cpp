/*
 * Turns look input into a pitch and a yaw on the pivot, moves the pivot after the hero or its
 * vehicle, and sets the child camera relative to the pivot. Orbit runs in either the frame or the
 * physics hook, FollowStep in the physics hook, and PlaceCamera in the late frame hook, where it
 * reads the pose the other two have left. PlaceCamera also sets Aiming, which Orbit reads on its
 * next call. Slow motion begins in DoSlowMotion, is eased off by FollowStep and is ended by
 * DisableSlowmotion through a delayed call by name.
 */
#include "hero/CamPivotController.h"

#include "hero/Game.h"
#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "level/VehicleSeat.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

using fc::Vec3;

void CamPivotController::describe(fc::ClassBuilder<CamPivotController>& c) {
    using T = CamPivotController;
    c.field("PlayerTarget", &T::PlayerTarget);
    c.field("mCamera", &T::mCamera);
    c.field("StartCameraFOV", &T::StartCameraFOV);
    c.field("IsMobile", &T::IsMobile);
    c.field("MovementSpeed", &T::MovementSpeed);
    c.field("RotationSpeed", &T::RotationSpeed);
    c.field("MinRotation", &T::MinRotation);
    c.field("MaxRotation", &T::MaxRotation);
    c.field("Distance", &T::Distance);
    c.field("IsArmedDistance", &T::IsArmedDistance);
    c.field("ActualDistance", &T::ActualDistance);
    c.field("X_adjust", &T::X_adjust);
    c.field("Y_adjust", &T::Y_adjust);
    c.field("TargetHeight", &T::TargetHeight);
    c.field("DistanceCarDriving", &T::DistanceCarDriving);
    c.field("DistanceMotocycleDriving", &T::DistanceMotocycleDriving);
    c.field("X_adjustDriving", &T::X_adjustDriving);
    c.field("Y_adjustDriving", &T::Y_adjustDriving);
    c.field("Z_adjustDriving", &T::Z_adjustDriving);
    c.field("CameraCollisionLayer", &T::CameraCollisionLayer);
    c.field("CameraCollisionDrivingLayer", &T::CameraCollisionDrivingLayer);
    c.field("CameraShakeWhenShooting", &T::CameraShakeWhenShooting);
    c.field("CameraShakeSensibility", &T::CameraShakeSensibility);
    c.field("EnableSlowmotion", &T::EnableSlowmotion);
    c.field("SlowDownFactor", &T::SlowDownFactor);
    c.field("SlowDownLenght", &T::SlowDownLenght);
    c.field("isFixedUpdate", &T::isFixedUpdate);
    // State, for traces and play-test watches.
    c.field("rotX", &T::rotX);
    c.field("rotY", &T::rotY);
    c.field("rotxtarget", &T::rotxtarget);
    c.field("Aiming", &T::Aiming);
    c.field("VehicleCameraAutoRotation", &T::VehicleCameraAutoRotation);
    c.field("CurrentTimeToAutoRotation", &T::CurrentTimeToAutoRotation);
    c.op("DisableSlowmotion", &T::DisableSlowmotion);
    c.op("Shake", &T::Shake);
}

namespace {

// Slow motion scales this constant and not the current step, so a second call during the first
// does not shorten the step twice: a scale of 0.05 gives 0.001 s each time.
constexpr float kPivotNormalStep = 0.02f;

// The transform of the vehicle behind a seat (every vehicle is a component).
const fc::Transform* pivotVehicleTransform(VehicleSeat* seat) {
    // A cross-cast from the seat interface to the component that implements it; a null seat or one
    // that is no component gives null, which callers must test.
    auto* comp = dynamic_cast<fc::Component*>(seat);
    return comp ? &comp->transform() : nullptr;
}

// Turns `value` toward `target` (degrees) the shorter way by the fraction `f`.
float pivotTurnShorter(float value, float target, float f) {
    // From 350 to 10 the difference wraps to 20 and from 10 to 350 it becomes -20, so the turn
    // crosses zero and does not go round the long way. The result is not wrapped, so it may leave
    // 0 to 360.
    float diff = fc::wrapDegrees(target - value);
    if (diff > 180) diff -= 360;
    return value + diff * f;
}

} // namespace

// ---- set-up ---------------------------------------------------------------------------------

fc::Camera* CamPivotController::findCamera() {
    if (auto* cam = gameObject().getComponentInChildren<fc::Camera>(true)) {
        mCamera = cam->handleAs<fc::Camera>();
        // A camera on the pivot's own object would give the orbit's rotation here, and PlaceCamera
        // would then apply it twice; the offset stays identity in that case.
        if (&cam->gameObject() != &gameObject())
            cameraLocalRotation_ = cam->transform().localRotation();
    }
    // With no camera among the children, one set by hand in mCamera is still returned.
    return mCamera.get();
}

ThirdPersonController* CamPivotController::hero() {
    return PlayerTarget.get();
}

void CamPivotController::onEnable() {
    findCamera();
}

void CamPivotController::onStart() {
    // The camera's own field of view replaces the field's value, since PlaceCamera eases back to
    // StartCameraFOV after aiming.
    if (fc::Camera* cam = findCamera())
        StartCameraFOV = cam->fieldOfView;
    else
        fc::logError("CamPivotController on '" + gameObject().name + "': no child camera");
    if (const Game* game = engine().findFirst<Game>(true)) IsMobile = game->IsMobile;
    if (!PlayerTarget)
        if (auto* found = engine().findFirst<ThirdPersonController>())
            PlayerTarget = found->handleAs<ThirdPersonController>();
    // Start from the hero's heading, or the first Orbit would swing the view round to yaw 0.
    if (ThirdPersonController* h = hero()) rotY = h->transform().eulerAngles().y;
    // Without the mobile flag the desktop build would lock and hide the cursor; the
    // desktop app captures the mouse itself (Tab), so there is nothing to do here.
}

// ---- hooks ----------------------------------------------------------------------------------

void CamPivotController::onFrame() {
    // onPhysicsStep tests the same flag the other way, so the input is applied in one of the two
    // hooks and not in both.
    if (!isFixedUpdate) Orbit(time().deltaTime);
}

void CamPivotController::onPhysicsStep() {
    if (isFixedUpdate) Orbit(time().deltaTime);
    FollowStep();
}

void CamPivotController::onLateFrame() {
    PlaceCamera();
}

// ---- orbit ----------------------------------------------------------------------------------

void CamPivotController::Orbit(float dt) {
    ThirdPersonController* h = hero();
    // The view stops turning at death; PlaceCamera frames the body from the last orbit angles.
    if (h && h->IsDead) return;
    // Aiming halves the look speed.
    const float k = Aiming ? 50.0f : 100.0f;
    const fc::Input& in = engine().input();
    // The two are named by the axis they turn about, not by the stick: vertical input pitches
    // about x, horizontal input yaws about y. Full input for 0.02 s gives 1 * 100 * 0.02 = 2, and
    // a RotationSpeed of 5 makes that 10 degrees.
    xmouse = in.axis("RotateVertical") * k * dt;
    ymouse = in.axis("RotateHorizontal") * k * dt;

    rotxtarget = std::clamp(rotxtarget - xmouse * RotationSpeed, MinRotation, MaxRotation);
    // Only the pitch is eased: with a 0.02 s step each call closes 0.6 of the gap to rotxtarget.
    // This is also what takes a Shake kick back out, as the kick moves rotX and leaves the target
    // alone.
    rotX += (rotxtarget - rotX) * std::min(1.0f, 30 * time().fixedDeltaTime);
    rotY += ymouse * RotationSpeed;
    transform().setEulerAngles({rotX, rotY, 0});

    // Runs after the rotation is set, so the angles it changes show on the next Orbit.
    if (h && h->IsDriving && h->VehicleInArea) driveAutoTurn(dt);
}

// Either look axis restarts the wait and stops the turning. Without input the time adds up to 3 s,
// then the flag stays on and each call turns the view a little further behind the vehicle.
void CamPivotController::driveAutoTurn(float dt) {
    if (xmouse != 0 || ymouse != 0) {
        CurrentTimeToAutoRotation = 0;
        VehicleCameraAutoRotation = false;
        return;
    }
    if (VehicleCameraAutoRotation) {
        ThirdPersonController* h = hero();
        const fc::Transform* v = h ? pivotVehicleTransform(h->VehicleInArea.get()) : nullptr;
        if (!v) return;
        const Vec3 e = v->eulerAngles();
        rotY = pivotTurnShorter(rotY, e.y, std::min(1.0f, 2 * dt));
        // Turns the target and not rotX, so the next Orbit clamps and eases it like player input.
        // A vehicle pitch of 350 counts as -10 from a target of 0.
        rotxtarget = pivotTurnShorter(rotxtarget, e.x, std::min(1.0f, 5 * dt));
        return;
    }
    CurrentTimeToAutoRotation += dt;
    if (CurrentTimeToAutoRotation >= 3) {
        VehicleCameraAutoRotation = true;
        CurrentTimeToAutoRotation = 0;
    }
}

// ---- follow and slow-motion recovery ------------------------------------------------------

void CamPivotController::FollowStep() {
    // With a SlowDownLenght of 2, a step that sees 0.02 s of unscaled time adds 0.01 to the time
    // scale, up to 1. The test is on EnableSlowmotion and not on slowMotionOn_, so a lowered time
    // scale set by other code is raised here too.
    fc::Time& clock = engine().time();
    if (EnableSlowmotion && SlowDownLenght > 0)
        clock.timeScale =
            std::clamp(clock.timeScale + clock.unscaledDeltaTime / SlowDownLenght, 0.0f, 1.0f);

    ThirdPersonController* h = hero();
    if (!h || h->IsDead) return;
    Vec3 target;
    // Without a usable vehicle the pivot falls back to following the hero, even while IsDriving is
    // set.
    const fc::Transform* vehicle =
        h->IsDriving ? pivotVehicleTransform(h->VehicleInArea.get()) : nullptr;
    if (vehicle) {
        target = vehicle->position() + h->transform().up() * Y_adjustDriving +
                 vehicle->forward() * Z_adjustDriving;
    } else {
        const fc::GameObject* spine = h->HumanoidSpine.get();
        const Vec3 base = spine ? spine->transform().position() : h->transform().position();
        target = base + h->transform().up() * TargetHeight;
    }
    const Vec3 at = transform().position();
    // At speed 25 and a 0.02 s step the pivot covers half of the remaining way per step; the cap
    // at 1 keeps a higher speed from overshooting.
    transform().setPosition(at +
                            (target - at) * std::min(1.0f, MovementSpeed * clock.fixedDeltaTime));
}

// ---- placement ------------------------------------------------------------------------------

void CamPivotController::PlaceCamera() {
    // The placements below overwrite one another in order: shoulder, gun, death, vehicle. The wall
    // check must stay last so that it corrects whichever one won.
    fc::Camera* cam = mCamera.get();
    if (!cam) return;
    ThirdPersonController* h = hero();
    fc::Transform& camT = cam->transform();
    const fc::Transform& pivot = transform();
    const float dt = time().deltaTime;
    const bool driving = h && h->IsDriving && h->VehicleInArea;
    const bool dead = h && h->IsDead;

    // A dead hero's camera is turned by lookAt further down instead.
    if (!dead) camT.setRotation(pivot.rotation() * cameraLocalRotation_);
    // Aiming still holds the previous frame's value here; it is refreshed just below.
    if (!driving && !Aiming)
        camT.setPosition(pivot.position() - pivot.forward() * ActualDistance +
                         pivot.right() * X_adjust + pivot.up() * Y_adjust);

    Aiming = h && h->IsAiming;
    const Weapon* gun = h ? h->WeaponInUse.get() : nullptr;
    if (Aiming && gun && gun->AimMode != WeaponAimMode::None) {
        const fc::Transform& g = gun->transform();
        const Vec3 p = gun->CameraAimingPosition;
        // Sideways and height offsets follow the gun, but depth follows the pivot's forward, so
        // the camera stays back along the view and not along the barrel.
        camT.setPosition(g.position() + g.right() * p.x + g.up() * p.y + pivot.forward() * p.z);
        cam->fieldOfView = fc::easeToward(cam->fieldOfView, gun->CameraFOV, 15, dt);
    } else {
        cam->fieldOfView = fc::easeToward(cam->fieldOfView, StartCameraFOV, 10, dt);
    }

    // FollowStep leaves the pivot alone once the hero is dead, so it is put on the body here. It
    // moves before the camera, because a child camera is carried along with it.
    if (dead) {
        const fc::GameObject* spineObj = h->HumanoidSpine.get();
        const Vec3 spine = spineObj ? spineObj->transform().position() : h->transform().position();
        transform().setPosition(spine);
        camT.setPosition(spine - pivot.forward() * Distance + pivot.right() * 1.0f);
        camT.lookAt(spine);
    }

    // Eased after its use above, so drawing or putting away a weapon shows from the next frame.
    ActualDistance =
        fc::easeToward(ActualDistance, h && h->IsArmed ? IsArmedDistance : Distance, 5, dt);

    VehicleSeat* seat = h && driving ? h->VehicleInArea.get() : nullptr;
    if (seat) {
        // Type 0 takes the car distance, and each other type takes the motorcycle one.
        const int32_t type = seat->SeatVehicleType();
        camT.setPosition(pivot.position() -
                         pivot.forward() *
                             (type == 0 ? DistanceCarDriving : DistanceMotocycleDriving) +
                         pivot.right() * X_adjustDriving + pivot.up() * Y_adjustDriving);
    }

    // On foot the check starts halfway to the shoulder offset: 0.6 and 0.45 put it 0.3 right of
    // and 0.225 above the pivot.
    const Vec3 from =
        driving ? pivot.position()
                : pivot.position() + pivot.right() * (X_adjust / 2) + pivot.up() * (Y_adjust / 2);
    fc::RaycastHit hit;
    const uint32_t mask =
        static_cast<uint32_t>(driving ? CameraCollisionDrivingLayer : CameraCollisionLayer);
    // The camera stops 0.05 off the surface along its normal, so it does not sit in the wall
    // itself.
    if (engine().service<fc::PhysicsWorld>().linecast(from, camT.position(), hit, mask))
        camT.setPosition(hit.point + hit.normal * 0.05f);
}

// ---- slow motion and shake ------------------------------------------------------------------

bool CamPivotController::heroIsJumping() const {
    // Reads the handle directly because hero() is not const.
    const ThirdPersonController* h = PlayerTarget.get();
    return h && h->IsJumping;
}

// The tests are written as !(x > 0) so that NaN is refused as well. Valid values start the slow
// motion at once, and a duration of 2 ends it after 0.8 s of game time.
void CamPivotController::DoSlowMotion(float timescale, float duration) {
    // A zero scale would stop the physics steps that recover from it, and a zero length
    // would divide by zero there.
    if (!(timescale > 0) || !std::isfinite(timescale) || !(duration > 0) ||
        !std::isfinite(duration)) {
        fc::logError("CamPivotController: slow motion needs a positive time scale and length; "
                     "ignored");
        return;
    }
    SlowDownFactor = timescale;
    SlowDownLenght = duration;
    slowMotionOn_ = true;
    engine().time().timeScale = timescale;
    engine().time().fixedDeltaTime = timescale * kPivotNormalStep;
    invoke("DisableSlowmotion", duration * 0.4f);
}

// Puts back both the scale and the step, as FollowStep raises the scale alone. The length goes
// back to 1 so that FollowStep still has a valid divisor.
void CamPivotController::DisableSlowmotion() {
    SlowDownFactor = 1;
    SlowDownLenght = 1;
    slowMotionOn_ = false;
    engine().time().timeScale = 1;
    engine().time().fixedDeltaTime = kPivotNormalStep;
}

// "DisableSlowmotion" dies with this object: a scene change during slow motion must not
// leave the whole run on the short physics step.
void CamPivotController::onDestroy() {
    if (slowMotionOn_) engine().time().fixedDeltaTime = kPivotNormalStep;
}

// A kick of strength 2 at the default sensibility adds 1 degree of pitch, outside the clamp, until
// Orbit eases it away.
void CamPivotController::Shake(float strength) {
    if (CameraShakeWhenShooting) rotX += CameraShakeSensibility * strength;
}
