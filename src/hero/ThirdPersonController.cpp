/*
 * Sets the order in which the hero's work runs and holds the small operations that steer it
 * through shared flags. Set-up collects handles to the parts the hero drives. After that each
 * frame reads input and handles turning, footsteps and weapons, while each physics step runs one
 * mode: rope, climb or ordinary movement, in that priority. The operations called from outside
 * mostly just set flags such as DisableAllMove, CanMove or climbStarted, which the next frame or
 * physics step acts on. Death overrides both loops.
 */
#include "hero/ThirdPersonController.h"

#include "hero/CamPivotController.h"
#include "hero/FreeClimb.h"
#include "hero/HeroCombat.h"
#include "level/GamePlayUI.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/Ragdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

// The strings are the names by which fields and operations are reached from outside the class, so
// renaming a member must leave its string alone unless the users of that name change too.
void ThirdPersonController::describe(fc::ClassBuilder<ThirdPersonController>& c) {
    using T = ThirdPersonController;
    c.field("Speed", &T::Speed);
    c.field("acceleration", &T::acceleration);
    c.field("JumpForce", &T::JumpForce);
    c.field("downForce", &T::downForce);
    c.field("AirInfluenceControll", &T::AirInfluenceControll);
    c.field("runMultiplier", &T::runMultiplier);
    c.field("sprintMultiplies", &T::sprintMultiplies);
    c.field("WhatIsGround", &T::WhatIsGround);
    c.field("GroundCheckRadious", &T::GroundCheckRadious);
    c.field("GroundCheckHeighOfsset", &T::GroundCheckHeighOfsset);
    c.field("GroundCheckSize", &T::GroundCheckSize);
    c.field("EnableStepCorrection", &T::EnableStepCorrection);
    c.field("FootstepHeight", &T::FootstepHeight);
    c.field("ForwardStepOffset", &T::ForwardStepOffset);
    c.field("StepHeight", &T::StepHeight);
    c.field("MaxFootstepTime", &T::MaxFootstepTime);
    c.field("FootstepAudioClips", &T::FootstepAudioClips);
    c.field("EnabledPunchAttacks", &T::EnabledPunchAttacks);
    c.field("Health", &T::Health);
    c.field("RagdollWhenDie", &T::RagdollWhenDie);
    c.field("footFire", &T::footFire);
    c.field("trailObj", &T::trailObj);
    c.field("currentEnergy", &T::currentEnergy);
    c.field("maxEnergy", &T::maxEnergy);
    c.field("isEnergyAvalible", &T::isEnergyAvalible);
    c.field("energyDropMultiplyer", &T::energyDropMultiplyer);
    c.field("energyRefillRate", &T::energyRefillRate);
    c.field("energy", &T::energy);
    c.field("health", &T::health);
    c.field("InverseKinematics", &T::InverseKinematics);
    c.field("useOldRotation", &T::useOldRotation);
    // State other parts and the runner's watches read.
    c.field("HorizontalX", &T::HorizontalX);
    c.field("VerticalY", &T::VerticalY);
    c.field("VelocityMultiplier", &T::VelocityMultiplier);
    c.field("IsDead", &T::IsDead);
    c.field("DisableAllMove", &T::DisableAllMove);
    c.field("CanMove", &T::CanMove);
    c.field("IsMoving", &T::IsMoving);
    c.field("IsRunning", &T::IsRunning);
    c.field("IsCrouched", &T::IsCrouched);
    c.field("IsJumping", &T::IsJumping);
    c.field("doubleJumpStarted", &T::doubleJumpStarted);
    c.field("IsGliding", &T::IsGliding);
    c.field("IsClimbing", &T::IsClimbing);
    c.field("climbStarted", &T::climbStarted);
    c.field("IsGrounded", &T::IsGrounded);
    c.field("IsRolling", &T::IsRolling);
    c.field("IsDriving", &T::IsDriving);
    c.field("isInVehical", &T::isInVehical);
    c.field("WallInFront", &T::WallInFront);
    c.field("IsEyeFiring", &T::IsEyeFiring);
    c.field("throwRope", &T::throwRope);
    c.field("ropeIsHit", &T::ropeIsHit);
    c.field("isEnergyUsing", &T::isEnergyUsing);
    c.field("IsAttacking", &T::IsAttacking);
    c.field("isFightingStarted", &T::isFightingStarted);

    // DisableLocomotionForTime asks for "EnableMove" by this name, so the two strings must stay
    // equal.
    c.op("DisableLocomotion", &T::DisableLocomotion);
    c.op("DisableLocomotionForTime", &T::DisableLocomotionForTime);
    c.op("EnableMove", &T::EnableMove);
    c.op("StartAutoClimb", &T::StartAutoClimb);
    c.op("InitiateClimb", &T::InitiateClimb);
    c.op("DropEnergy", &T::DropEnergy);
    c.op("PickUpEnergy", &T::PickUpEnergy);
    c.op("PickUpHealth", &T::PickUpHealth);
    c.op("PunchAttack", &T::PunchAttack);
    c.op("_disablejump", &T::_disablejump);
    c.op("_disableroll", &T::_disableroll);
    c.op("roll", &T::roll);
    c.op("rollout", &T::rollout);
    c.op("nomove", &T::nomove);
    c.op("move", &T::move);
    c.op("noik", &T::noik);
    c.op("ik", &T::ik);
    describeRope(c);
    describePowers(c);
    describeWeapons(c);
}

// ---- set-up ------------------------------------------------------------------------------

void ThirdPersonController::onStart() {
    // References come first because the later steps build on them; the weapon state is reset to
    // unarmed before SetupWeapons fills it.
    findReferences();
    WeaponID = -1;
    WeaponInUse.reset();
    makeHelperChildren();
    SetupWeapons();
}

void ThirdPersonController::findReferences() {
    fc::GameObject& self = gameObject();
    // The hero's own animator wins over one on a child. A part that isn't found leaves its handle
    // empty, which is why the code below tests get() before each use.
    if (auto* a = self.getComponent<fc::Animator>())
        anim = a->handleAs<fc::Animator>();
    else if (auto* ca = self.getComponentInChildren<fc::Animator>())
        anim = ca->handleAs<fc::Animator>();
    if (auto* b = self.getComponent<fc::Rigidbody>()) rb = b->handleAs<fc::Rigidbody>();
    if (!anim) CanMove = true; // without an animator nothing else would ever allow moving
    if (auto* s = self.getComponent<fc::AudioSource>()) AudioS = s->handleAs<fc::AudioSource>();
    if (auto* f = self.getComponent<FreeClimb>()) fClimb = f->handleAs<FreeClimb>();
    if (auto* r = self.getComponentInChildren<fc::Ragdoll>(true))
        advancedRagdollController = r->handleAs<fc::Ragdoll>();
    findCamera();
    // The cast matches a class derived from HeroCombat as well; the first match in component order
    // is kept.
    for (const auto& c : self.components())
        if (auto* combat = dynamic_cast<HeroCombat*>(c.get())) {
            combat_ = fc::Handle<HeroCombat>(combat, c->handle().token());
            break;
        }
    if (auto* pivot = engine().findFirst<CamPivotController>())
        MyPivotCamera = pivot->handleAs<CamPivotController>();
    // The solid collider has to be remembered now: setBodyPhysics later turns it into a trigger,
    // and this search would then pass over it.
    for (fc::Collider* col : self.getComponents<fc::Collider>())
        if (!col->isTrigger) {
            bodyCollider_ = col->handleAs<fc::Collider>();
            break;
        }
    if (fc::Animator* a = anim.get()) {
        // Not every rig has an upper chest bone, so the plain spine stands in; with neither,
        // HumanoidSpine is left as it was.
        fc::Transform* spine = a->boneTransform(fc::HumanBone::UpperChest);
        if (!spine) spine = a->boneTransform(fc::HumanBone::Spine);
        if (spine) HumanoidSpine = spine->gameObject().handle();
    }
}

// The view the stick is read in: the gameplay screen's main camera, else the camera tagged
// "MainCamera", else the first camera of the scene.
void ThirdPersonController::findCamera() {
    fc::Camera* cam = nullptr;
    if (GamePlayUI* ui = GamePlayUI::Instance()) cam = ui->mainCamera.get();
    if (!cam)
        if (fc::GameObject* tagged = engine().findWithTag("MainCamera"))
            cam = tagged->getComponent<fc::Camera>();
    if (!cam) cam = engine().findFirst<fc::Camera>();
    // Assigned even when nothing was found, so a repeated search can't leave an old camera in the
    // handle.
    MyCamera = cam ? cam->handleAs<fc::Camera>() : fc::Handle<fc::Camera>();
}

void ThirdPersonController::makeHelperChildren() {
    auto make = [this](const char* name) {
        fc::GameObject* o = engine().createObject(name, &transform());
        // Each helper starts at the hero's own position and rotation, and as a child of the hero
        // it then moves along with it.
        o->transform().setPositionAndRotation(transform().position(), transform().rotation());
        return o->handle();
    };
    DirectionTransform = make("Direction Transform");
    LeftHandIKTarget = make("Left Hand IK Target");
    RightHandIKTarget = make("Right Hand IK Target");
}

// ---- order of work -----------------------------------------------------------------------

void ThirdPersonController::onFrame() {
    // While dead, only the death hold runs; input, weapons and the vehicle test wait until IsDead
    // is cleared.
    if (IsDead) {
        DeathHold();
        return;
    }
    // Reached with wasDead_ still set only once IsDead has been cleared, so the recovery comes
    // before any input is read.
    if (wasDead_) recoverFromDeath();
    if (isInVehical) return;
    if (!DisableAllMove) {
        InputStep();
        Turning();
        ClimbEntryTest();
        Footsteps();
        WeaponControl();
        DrivingHold();
        WeaponPickup();
        WeaponIKControl();
    }
    // Tested again rather than written as an else: if a step above sets DisableAllMove, the gun
    // layer and hand IK are dropped in this same frame, not one frame later.
    if (DisableAllMove) {
        // A hero held still (cut scene, combat move) can still fall into a dead zone.
        if (Health <= 0 && !IsDead) DyingStep();
        setArmedLayerWeight(0);
        WeightIK = 0;
    }
}

void ThirdPersonController::onPhysicsStep() {
    if (IsDead) return;
    const float dt = time().deltaTime;
    // Placed ahead of the rope and climb returns, so energy is also updated while the hero is
    // roped or climbing.
    EnergyStep();
    if (IsGrounded)
        if (HeroCombat* combat = combat_.get()) combat->Tick();
    // Letting go of the button re-arms the aiming test, so that one long hold counts as one press.
    if (!throwRope) ropePressAnswered_ = false;
    if (throwRope && !ropeIsHit && !IsRunning) CheckRope();
    EyeFireStep();
    // Read after CheckRope, so a rope that catches in this step already gets its first RopeTask
    // now. The return keeps climbing, movement and the extra down force from acting on a roped
    // body.
    if (ropeIsHit) {
        RopeTask();
        return;
    }
    FreeClimb* climb = fClimb.get();
    // A climb replaces ordinary movement completely. Grounded and hand IK are forced off on every
    // climbing step, so a value set elsewhere in between doesn't last.
    if (climbStarted) {
        IsGrounded = false;
        if (climb) climb->Tick(dt);
        InverseKinematics = false;
        if (climb) climb->isClimbing = true;
        return;
    }
    // Cleared on every step that is neither roped nor climbing, so whichever way a climb ends, the
    // animator's climb states end with it.
    if (climb) climb->isClimbing = false;
    setAnimBool("StartClimb", false);
    setAnimBool("ClimbIdle", false);
    setAnimBool("ClimbMove", false);
    Movement();
    StepCorrection();
    AutoAimStep();
    // Uses the flags as Movement and the steps after it left them. Acceleration mode ignores mass:
    // a downForce of 25 adds 25 units per second of speed each second, along the hero's own down
    // axis rather than the world's.
    if (fc::Rigidbody* body = rb.get();
        body && !IsDriving && !IsGrounded && !IsClimbing && !ropeIsHit)
        body->AddForce(-transform().up() * downForce, fc::ForceMode::Acceleration);
}

// ---- operations --------------------------------------------------------------------------

void ThirdPersonController::DisableLocomotion() {
    VerticalY = 0;
    HorizontalX = 0;
    VelocityMultiplier = 0;
    DisableAllMove = true;
}

void ThirdPersonController::DisableLocomotionForTime(float time) {
    DisableLocomotion();
    invoke("EnableMove", time);
}

// Leaves CanMove alone, so a hero also stopped by nomove() needs move() or rollout() as well.
void ThirdPersonController::EnableMove() {
    DisableAllMove = false;
}

void ThirdPersonController::StartAutoClimb() {
    // A second request during a climb must not run Init again; stopClimbCheck blocks new climbs
    // altogether.
    if (climbStarted || stopClimbCheck) return;
    // This flag is what sends the next physics step into the climb branch; InitiateClimb alone
    // sets only IsClimbing.
    climbStarted = true;
    IsClimbing = true;
    InitiateClimb();
}

void ThirdPersonController::InitiateClimb() {
    IsClimbing = true;
    IsGrounded = false;
    if (FreeClimb* climb = fClimb.get())
        climb->Init();
    else
        fc::logError("ThirdPersonController: no FreeClimb on " + gameObject().name + "; no climb");
}

// Straight-line distance with height included: a point 3 across and 4 up is 5 away.
float ThirdPersonController::GetDistance(const fc::Vec3& point) const {
    return glm::length(point - transform().position());
}

void ThirdPersonController::_disablejump() {
    IsJumping = false;
}
void ThirdPersonController::_disableroll() {
    IsRolling = false;
}

void ThirdPersonController::roll() {
    IsRolling = true;
    InverseKinematics = false;
}

// Undoes roll() and also sets CanMove, so a nomove() issued during the roll is released here.
void ThirdPersonController::rollout() {
    IsRolling = false;
    CanMove = true;
    InverseKinematics = true;
}

// Weaker than DisableLocomotion: the frame's input, turning and weapon steps still run and the
// stick values are kept.
void ThirdPersonController::nomove() {
    CanMove = false;
}

// Lifts both locks, the one from DisableLocomotion and the one from nomove().
void ThirdPersonController::move() {
    DisableAllMove = false;
    CanMove = true;
}

void ThirdPersonController::noik() {
    InverseKinematics = false;
}
void ThirdPersonController::ik() {
    InverseKinematics = true;
}

// ---- small helpers -----------------------------------------------------------------------

fc::Quat ThirdPersonController::cameraHeading() const {
    return fc::fromEuler(eul);
}

bool ThirdPersonController::isArmedWithWeapon() const {
    return IsArmed && WeaponID >= 0;
}

// Does nothing without an animator, so callers needn't check for one.
void ThirdPersonController::setAnimBool(const char* name, bool value) {
    if (fc::Animator* a = anim.get()) a->setBool(name, value);
}

void ThirdPersonController::setAnimFloat(const char* name, float value) {
    if (fc::Animator* a = anim.get()) a->setFloat(name, value);
}

// Layer 1 exists only when the animator has at least two layers; with one, the index would be out
// of range.
void ThirdPersonController::setArmedLayerWeight(float w) {
    if (fc::Animator* a = anim.get(); a && a->layerCount() > 1) a->setLayerWeight(1, w);
}

void ThirdPersonController::setBodyPhysics(bool solid, bool gravity) {
    // Solid and trigger are opposites, so equal values mean a change is due. With solid true and
    // isTrigger true the collider is switched and marked; a repeated call finds false against true
    // and does nothing.
    if (fc::Collider* col = bodyCollider_.get(); col && col->isTrigger == solid) {
        col->isTrigger = !solid;
        col->markChanged(); // seen even while no live body carries it
    }
    if (fc::Rigidbody* body = rb.get(); body && body->useGravity != gravity)
        body->useGravity = gravity;
}

bool ThirdPersonController::ownCollider(const fc::Collider* c) const {
    if (!c) return false;
    // The body is tested for null first, so a collider without a body can't match a hero without
    // one.
    if (fc::Rigidbody* body = c->attachedRigidbody(); body && body == rb.get()) return true;
    // Covers colliders on child objects that carry a body of their own, and those on the hero's
    // own object.
    return c->transform().isChildOf(transform()) || &c->gameObject() == &gameObject();
}
