#pragma once
// A self-contained orbit-and-follow camera: the pivot follows the hero (or the vehicle it
// drives), look input orbits it, and its child camera stands behind the shoulder, keeps
// clear of walls, moves to the gun's aiming spot and zooms while aiming, frames the body
// at death, and turns behind a driven vehicle after 3 s without look input. It also owns
// the game's slow motion, which shortens the physics step with the time scale.
//
// Scene: a root object with this component and one child with a Camera (no CameraBrain
// on it). `PlayerTarget` is found when unset. `TargetHeight` is measured from the hero's
// spine bone (`HumanoidSpine`), or from the hero's feet when the hero has none.
// `CameraCollisionLayer` / `CameraCollisionDrivingLayer`: the walls and ground (content:
// layers 0 and 9), never the hero's own layer.
#include "level/HeroSlowMotion.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace fc {
class Camera;
}

class ThirdPersonController;

class CamPivotController : public fc::Component, public HeroSlowMotion {
    FC_COMPONENT(CamPivotController, fc::Component)
public:
    fc::Handle<ThirdPersonController> PlayerTarget;
    fc::Handle<fc::Camera> mCamera;
    float StartCameraFOV = 60;
    bool IsMobile = false;
    float MovementSpeed = 25;
    float RotationSpeed = 5;
    float MinRotation = -80;
    float MaxRotation = 80;
    float Distance = 3;
    float IsArmedDistance = 1;
    float ActualDistance = 5;
    float X_adjust = 0.6f;
    float Y_adjust = 0.45f;
    float TargetHeight = 0.3f;
    float DistanceCarDriving = 7;
    float DistanceMotocycleDriving = 5;
    float X_adjustDriving = 0;
    float Y_adjustDriving = 1.5f;
    float Z_adjustDriving = 1;
    int32_t CameraCollisionLayer = 1 << 0 | 1 << 9;
    int32_t CameraCollisionDrivingLayer = 1 << 0 | 1 << 9;
    bool CameraShakeWhenShooting = true;
    float CameraShakeSensibility = 0.5f;
    bool EnableSlowmotion = true;
    float SlowDownFactor = 0.05f;
    float SlowDownLenght = 1;
    bool isFixedUpdate = false;

    float rotX = 0;
    float rotY = 0;
    float rotxtarget = 0;
    float xmouse = 0;
    float ymouse = 0;
    bool Aiming = false;
    bool VehicleCameraAutoRotation = false;
    float CurrentTimeToAutoRotation = 0;

    // Time scale `timescale` with the physics step shortened in proportion, for
    // 0.4 x `duration` seconds of game time; the physics steps raise it back meanwhile.
    void DoSlowMotion(float timescale, float duration) override;
    bool heroIsJumping() const override;
    void DisableSlowmotion();
    // A shot kicks the pitch.
    void Shake(float strength);

    // The three parts of the work (public for tests): orbit from look input over
    // `deltaTime`, one physics step of follow and slow-motion recovery, and the camera
    // placement after the frame's updates.
    void Orbit(float deltaTime);
    void FollowStep();
    void PlaceCamera();

    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onLateFrame() override;
    void onDestroy() override;

private:
    ThirdPersonController* hero();
    fc::Camera* findCamera();
    void driveAutoTurn(float deltaTime);
    fc::Quat cameraLocalRotation_{1, 0, 0, 0};
    bool slowMotionOn_ = false; // between DoSlowMotion and DisableSlowmotion
};
