#pragma once
// Mirrors the hero controller's state flags into one place each frame, so the runner, the
// trace and a debug view read them without knowing where the controller keeps them.
#include "platform/core/Component.h"

class ThirdPersonController;

class CharStateHelper : public fc::Component {
    FC_COMPONENT(CharStateHelper, fc::Component)
public:
    fc::Handle<ThirdPersonController> thirdPerson; // found on the object when unset

    bool IsDead = false, DisableAllMove = false, CanMove = false, IsMoving = false,
         IsRunning = false, IsCrouched = false, IsJumping = false, IsGliding = false,
         IsClimbing = false, IsGrounded = false, throwRope = false, fakeVertical = false,
         stopClimbCheck = false, climbStarted = false, IsAttacking = false, IsArmed = false,
         IsAiming = false, ToPickupWeapon = false, IsRolling = false, IsDriving = false,
         ToEnterVehicle = false, Shot = false, CanShoot = false, IsReloading = false,
         WallInFront = false, InverseKinematics = false, buildingHit = false, stuntHit = false,
         propHit = false, carHit = false, humanHit = false;
    float Health = 100;

    void onStart() override;
    void onFrame() override;
};
