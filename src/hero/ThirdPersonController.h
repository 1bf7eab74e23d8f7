#pragma once
// The hero's controller: reads the controls, moves the body each physics step relative to
// the camera, keeps it on the ground, drives its animator, and hosts the energy gauge, the
// life gauge, the triggers it meets and the driving hold. The rope lives in
// ThirdPersonRope.cpp (block below); climbing is handed to FreeClimb.
#include "hero/RopeTarget.h"
#include "level/LevelHero.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fc {
enum class HumanBone;
class Animator;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class LineRenderer;
class ParticleSystem;
class MapMarker;
class Ragdoll;
class Rigidbody;
class TriggerSensor;
struct Contact;
struct RaycastHit;
} // namespace fc

class FreeClimb;
class HeroCombat;
class Weapon;
class WeaponIK;
class CamPivotController;
class VehicleSeat;

class ThirdPersonController : public fc::Component, public LevelHero {
    FC_COMPONENT(ThirdPersonController, fc::Component)
public:
    // ---- settings (scene values) ----------------------------------------------------------
    float Speed = 5;        // rewritten by every input step
    float acceleration = 1; // factor on the speed the input step picks
    float JumpForce = 2.5f; // jump impulse factor (impulse 200 x this)
    float downForce = 25;   // extra downward acceleration while airborne
    float AirInfluenceControll = 0.5f;
    float runMultiplier = 0.6f;             // armed walking multiplier target (scene value)
    float sprintMultiplies = 2.6f;          // armed running multiplier target (scene value)
    int32_t WhatIsGround = 1 << 0 | 1 << 8; // ground, walls and steps (scene value)
    float GroundCheckRadious = 0.1f;
    float GroundCheckHeighOfsset = 0.5f;
    float GroundCheckSize = 35; // half height of the ground box; scenes set a small one
    bool EnableStepCorrection = true;
    float FootstepHeight = 0.55f;
    float ForwardStepOffset = 0.33f;
    float StepHeight = 0.1f;
    float MaxFootstepTime = 0.31f;
    std::vector<fc::AudioClipRef> FootstepAudioClips;
    bool EnabledPunchAttacks = false;
    float Health = 100; // alive while above 0
    bool RagdollWhenDie = false;
    fc::Handle<fc::ParticleSystem> footFire;
    fc::Handle<fc::GameObject> trailObj;

    // ---- references found at set-up ---------------------------------------------------------
    fc::Handle<fc::Animator> anim;
    fc::Handle<fc::Rigidbody> rb;
    fc::Handle<fc::AudioSource> AudioS;
    fc::Handle<FreeClimb> fClimb;
    fc::Handle<fc::Camera> MyCamera;
    fc::Handle<CamPivotController> MyPivotCamera;
    fc::Handle<fc::Ragdoll> advancedRagdollController;
    fc::Handle<fc::GameObject> HumanoidSpine;
    fc::Handle<fc::GameObject> LeftHandIKTarget;
    fc::Handle<fc::GameObject> RightHandIKTarget;

    // ---- motion state ----------------------------------------------------------------------
    float HorizontalX = 0;
    float VerticalY = 0;
    float VelocityMultiplier = 0; // ~0.6 walking, 2.6 running
    float BodyRotation = 0;       // lean in [-1, 1]
    fc::Vec3 EulerRotation{0};    // remembered yaw (y) of the lean test
    fc::Vec3 Rotation{0};         // last input as (HorizontalX, 0, VerticalY)
    fc::Vec3 eul{0};              // camera heading, Euler degrees with x and z at 0
    float IsArmedWeight = 0;
    fc::Handle<fc::GameObject> DirectionTransform; // "Direction Transform" child
    float currentFootstepTime = 0;
    float currenttimetodisable_isattacking = 0;
    std::optional<fc::Vec3> Step_Hit; // step probe point; empty after a miss
    bool AdjustHeight = false;

    // ---- flags -----------------------------------------------------------------------------
    bool IsDead = false;
    bool DisableAllMove = false;
    bool CanMove = false;
    bool IsMoving = false;
    bool IsRunning = false;
    bool IsCrouched = false;
    bool IsJumping = false;
    bool doubleJumpStarted = false;
    bool IsGliding = false;
    bool IsClimbing = false;
    bool climbStarted = false;
    bool stopClimbCheck = false;
    bool fakeVertical = false; // climbing pushes the stick up during a wall jump
    bool IsGrounded = true;
    bool IsRolling = false;
    bool IsDriving = false;
    bool isInVehical = false;
    bool isInArmourVehical = false;
    bool WallInFront = false;
    bool IsAttacking = false;
    bool IsArmed = false;
    bool IsAiming = false;
    bool Shot = false;
    bool InverseKinematics = true;
    bool ToEnterVehicle = false;
    bool ToPickupWeapon = false;
    bool throwRope = false;
    bool IsEyeFiring = false;
    bool ropeIsHit = false;
    bool isFightingStarted = false;

    // ---- weapons (ThirdPersonWeapons.cpp) ----
    // The order of work calls, all in ThirdPersonWeapons.cpp:
    //   set-up: SetupWeapons() after the helper children;
    //   input step: GunInput() after the punch (aim, fire, reload, switching);
    //   frame: WeaponControl() after the footsteps, then the driving hold, WeaponPickup() and
    //     WeaponIKControl();
    //   IK pass: onIkPass(0) puts the hands on the gun;
    //   animation events: reload, bulletcasing; delayed call DisablePickUpAnimation;
    //   describe(): describeWeapons(c).
    enum class WeaponSwitchDirection { Forward, Backward };
    std::vector<fc::Handle<Weapon>> Weapons; // the rack; index = the gun's switch id
    int32_t WeaponID = -1;                   // selected gun; -1 = unarmed
    fc::Handle<Weapon> WeaponInUse;          // the gun in hand, or none
    bool CanShoot = false;                   // copied from the gun in hand
    bool IsReloading = false;
    bool isPickingGun = false;
    float WeightIK = 0; // hand IK weight, 0..1
    bool useOldRotation = false;
    fc::Handle<fc::GameObject> PivotWeapons;                 // carries the guns; follows the spine
    std::vector<fc::Handle<fc::GameObject>> WeaponPositions; // hand positions, by WeaponPositionID
    int32_t CrosshairHitMask =
        ~(1 << 2 | 1 << 14 | 1 << 15); // what a shot's ray hits (scene value)
    fc::Handle<WeaponIK> weaponIK;     // the optional aim chain, fetched at set-up
    int32_t weaponSwitches = 0;        // completed switches (the trace reads it)

    static void describeWeapons(fc::ClassBuilder<ThirdPersonController>& c);
    void SetupWeapons();
    void SwitchWeapons(WeaponSwitchDirection direction);
    void _NextWeapon();
    void _PreviousWeapon();
    void LoseAllWeapon();
    void PullWeaponTrigger();
    void WeaponRecoil();
    void reload();       // animation event of the reload clip
    void bulletcasing(); // animation event of the pull-bolt clip
    void DisablePickUpAnimation();
    void GunInput();
    void WeaponControl();
    void WeaponPickup();
    void WeaponIKControl();
    void onIkPass(int layer) override;
    // The hand-position transform `id`, or null when the list has none there.
    fc::GameObject* weaponPosition(int32_t id) const;
    // ---- end weapons ----

    // ---- vehicles and pick-ups --------------------------------------------------------------
    fc::Handle<VehicleSeat> VehicleInArea; // the vehicle whose entry area the hero stands in
    fc::Handle<fc::GameObject> hitweapon;  // weapon pick-up trigger last touched

    // ---- energy ------------------------------------------------------------------------------
    float currentEnergy = 100; // within [-1, maxEnergy]
    float maxEnergy = 100;
    bool isEnergyAvalible = true;
    bool isEnergyUsing = false;
    float energyDropMultiplyer = 0.15f;    // per physics step
    float energyRefillRate = 0.1f;         // per physics step
    fc::Handle<fc::ParticleSystem> energy; // pick-up effects
    fc::Handle<fc::ParticleSystem> health;
    fc::Handle<fc::GameObject> currentTarget; // melee target the punch turns to

    // ---- powers (ThirdPersonPowers.cpp) ----
    // The order of work calls, all in ThirdPersonPowers.cpp:
    //   physics step: EyeFireStep() after the rope check; AutoAimStep() after the step
    //     correction (grounded, not climbing, not roped);
    //   animation events: uppunch, Rpunch, Lpunch;
    //   describe(): describePowers(c) adds the powers' scene fields and named operations.
    fc::Handle<fc::GameObject> EyeFire;             // the beam effect object
    fc::Handle<fc::LineRenderer> EyeFireLine;       // point 0 the eyes, point 1 the hit or the end
    fc::Handle<fc::GameObject> RedFlare;            // impact flare where the beam ends
    fc::Handle<fc::GameObject> EyeFireStartPoint;   // at the eyes
    fc::Handle<fc::GameObject> EyeFireEndPoint;     // where a beam that hits nothing ends
    int32_t IceAndFireMask = 0;                     // what the beam hits (scene value)
    fc::Handle<fc::TriggerSensor> sensor;           // what auto-aim may pick
    fc::Handle<fc::MapMarker> intelligentMapMarker; // marks the auto-aim target
    fc::Handle<fc::GameObject> currentSphereHitObj; // the auto-aim target, or none
    float aimCallRefreshtime = 3;                   // auto-aim refreshes when the timer passes this
    float aimCallTimmer = 0;                        // grows by 0.03 a physics step
    int32_t WhatIsEnemy = 0;                        // what the punches hit (scene value)
    fc::TemplateRef PunchCollisionParticle;         // punch impact effect
    int32_t beamHits = 0;  // beam steps that hit something (the trace and tests read it)
    int32_t punchHits = 0; // punch events whose ray hit something

    static void describePowers(fc::ClassBuilder<ThirdPersonController>& c);
    void EyeFireStep();
    void ThrowEyeFireAndIce(); // one beam step
    void AutoAimStep();
    void IntelligentAiming();
    fc::GameObject* FindShortestDistance(const std::vector<fc::GameObject*>& list) const;
    void uppunch();
    void Rpunch();
    void Lpunch();
    // ---- end powers ----

    // ---- operations ----------------------------------------------------------------------------
    void DisableLocomotion();
    void DisableLocomotionForTime(float time);
    void EnableMove();
    void StartAutoClimb();
    void InitiateClimb();
    float GetDistance(const fc::Vec3& point) const;

    void DropEnergy();
    void PickUpEnergy() override;
    void PickUpHealth() override;
    void Revive(float fullHealth) override;
    void PunchAttack();

    // Animation events and delayed calls.
    void _disablejump();
    void _disableroll();
    void roll();
    void rollout();
    void nomove();
    void move();
    void noik();
    void ik();

    // ---- per-frame / per-step work (public so that tests and companions can drive it) -------
    void InputStep();
    void GroundCheck();
    void Turning();
    void ClimbEntryTest();
    void Footsteps();
    void EnergyStep();
    void Movement();
    void StepCorrection();
    void DyingStep();
    void DeathHold();
    void DrivingHold();

    // ---- hooks ---------------------------------------------------------------------------------
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(fc::Collider& other) override;
    void onTriggerExit(fc::Collider& other) override;
    void onContactEnter(const fc::Contact& contact) override;

    // ---- rope (ThirdPersonRope.cpp) ----
    // The order of work calls, all in ThirdPersonRope.cpp:
    //   physics step: CheckRope() while throwRope && !ropeIsHit && !IsRunning; then, while
    //     ropeIsHit, RopeTask() and nothing more of the step;
    //   input step: Gliding() while airborne and neither climbing, roped nor climbStarted;
    //   movement: GlideMotion() while airborne, moving or running and IsGliding (not
    //     climbing, not roped); it ends that movement step;
    //   describe(): describeRope(c) adds the rope's scene fields and named operations;
    //   CancelRope() wherever the hero must stop any rope action (dying, reviving, vehicles).
    fc::Handle<fc::LineRenderer> Rope;         // point 0 the far end, point 1 the hand end
    fc::Handle<fc::GameObject> LineStartPoint; // the hand the rope leaves from
    // Default, Ground, Building, Destructible and Vehicle layers (scene value).
    int32_t RopelayerMask = 1 << 0 | 1 << 8 | 1 << 9 | 1 << 13 | 1 << 16;
    float ropeFlySpeed = 50;     // units per second
    float buildingRopeTimer = 4; // wind-up countdown before a building flight
    bool buildingHit = false, stuntHit = false, propHit = false, carHit = false, humanHit = false;
    fc::Vec3 anchorPoint{0};                  // target of a building or stunt flight
    fc::Vec3 hitPosition{0};                  // hit point of a pull
    fc::Handle<fc::GameObject> currentHitObj; // the "HitPoint" marker of a pull
    fc::Handle<fc::GameObject> tempRopeObj;   // far end reaching out during the wind-up
    bool stimulateRopeNow = false;            // a pull is drawing its rope
    bool checkSecondRope = false;
    float checkSecondtimer = 0;
    float glidingTimer = 0; // time airborne, or 3 (high fall) or -5 (landing done)
    float glideVerticle = 0;
    bool isGonaLand = false;
    fc::Handle<fc::ParticleSystem> groundAttack; // landing blast effect
    int32_t radiusDestructionMask = 1 << 13;     // what the landing blast reaches
    int32_t ropeMisses = 0; // presses of the rope button that found nothing (the reticle's cue)

    static void describeRope(fc::ClassBuilder<ThirdPersonController>& c);
    RopeAim AimRope() const;  // the aiming test alone: what a press would rope now
    bool CheckRopeThrow();    // the aiming test; sets the target kind and target
    void CheckRope();         // starts a rope action when the aiming test succeeds
    void RopeTask();          // one physics step of the rope action under way
    fc::Sequence ThrowRope(); // the pull of a prop, pedestrian or car
    void MoveTowardsBuilding(float step);
    void MoveTowardsStunt(float step);
    void SimulateRope();
    void MovePropTowardHero();
    void StopFlyingTowardsBuilding();
    void ShowRope(const fc::Vec3& target);
    void ResetRope();
    void ResetThrowRope(); // delayed call: animation bool "ThrowRope" false
    void Gliding();        // glide check, each frame while airborne
    void GlideMotion();    // glide part of the movement step
    void HardLanding();
    fc::Sequence DestroyInRadius(float radius, float time); // the landing blast
    fc::Sequence PlayEffectWithTIme(fc::Handle<fc::ParticleSystem> effect, float time);
    // Drops any rope action at once (death, revive, getting into a vehicle): the hero is
    // free to move again and the rope is hidden.
    void CancelRope();

private:
    void endPull(bool stopPullSequence);
    void exitClimbForRope();
    fc::Vec3 ropeHandPosition() const;
    bool ropePressAnswered_ = false; // this hold of the button has run the aiming test
    uint64_t pullSequence_ = 0;
    double pullStartedAt_ = 0; // game time; a pull never outlives its sequence by long
    fc::Handle<fc::AudioSource> pulledCarAudio_; // silenced by a car pull, restored at its end

public:
    // ---- end rope ----

private:
    // Cached helpers of the order of work.
    fc::Quat cameraHeading() const;
    bool isArmedWithWeapon() const;
    void setAnimBool(const char* name, bool value);
    void setAnimFloat(const char* name, float value);
    void setArmedLayerWeight(float w);
    void setBodyPhysics(bool solid, bool gravity);
    void clearGlide();
    void makeHelperChildren();
    void findReferences();
    void findCamera();
    void unarmedMovement(float dt);
    void armedMovement(float dt);
    void airborneMovement(float dt);
    void leanTest(float rate, float dt);
    void placeOutOfVehicle();
    void recoverFromDeath();
    bool ownCollider(const fc::Collider* c) const;
    bool rayIgnoringSelf(const fc::Vec3& from, const fc::Vec3& dir, float length, int32_t layers,
                         fc::RaycastHit& out) const;

    fc::Sequence loseAllWeaponSequence();
    bool takeWeapon(int32_t id); // the rack gun `id` in hand, every other hidden; false if locked
    uint64_t loseAllSequence_ = 0;
    float reloadingFor_ = 0;                              // seconds IsReloading has been set
    std::vector<std::pair<fc::Vec3, fc::Quat>> handRest_; // hand positions' local rest poses

    fc::Handle<fc::Collider> bodyCollider_; // the solid collider the driving hold toggles
    fc::Handle<HeroCombat> combat_;         // the melee the grounded step ticks
    bool wasDead_ = false;
    bool energyWarningShown_ = false; // the HUD's energy warning is blinking
    bool eyeFireShown_ = false;       // the beam is on (sound started)
    void showEyeFire(bool on);
    void punchHit(fc::HumanBone bone, float speed, bool tutorialFighter);
};
