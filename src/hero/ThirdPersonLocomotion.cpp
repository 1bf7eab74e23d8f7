// The hero's locomotion: input, ground test, running, walking, jumping, rolling, crouching,
// turning, step correction, the climb-entry probe and footsteps.
#include "hero/FreeClimb.h"
#include "hero/HeroInput.h"
#include "hero/ThirdPersonController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns input into motion through steps that share the controller's fields. InputStep reads
// buttons and axes, tests the ground and starts jumps, rolls and punches; Turning aims the body
// and the direction object; Movement drives the rigidbody along that object's forward.
// VelocityMultiplier carries the eased pace from step to step. StepCorrection lifts the hero over
// low steps and sets WallInFront, which InputStep clears, to hold the pace back. While IsClimbing
// is set, InputStep stops early and leaves motion to the climb.
constexpr float kLocoInputDeadZone = 0.01f;
// Wider than the input dead zone, so a stick at 0.015 moves the hero without a footstep sound.
constexpr float kLocoFootstepDeadZone = 0.02f;
constexpr float kLocoJumpImpulse = 200;
// Shares of Speed. With acceleration 1 an unarmed, upright hero has Speed 13, so walking tends to
// 0.6 x 13 = 7.8 and running to 2.6 x 13 = 33.8.
constexpr float kLocoWalkMultiplier = 0.6f;
constexpr float kLocoRunMultiplier = 2.6f;
constexpr float kLocoPunchFlagSeconds = 0.7f;
constexpr float kLocoRollSpeed = 6;

// Keeps the bit pattern, so a mask of -1 becomes all 32 layers.
uint32_t locoMask(int32_t m) {
    return static_cast<uint32_t>(m);
}

// Normalised linear blend along the shorter arc.
fc::Quat locoBlend(const fc::Quat& from, fc::Quat to, float t) {
    // A quaternion and its negative are the same turn. With a negative dot product the blend would
    // go the long way round, so one end is flipped.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(glm::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

// Because t is clamped, a large rate times the frame time lands exactly on the target instead of
// passing it.
fc::Quat locoSlerp(const fc::Quat& from, const fc::Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

// The input direction turned into the camera's frame on the ground plane.
fc::Quat locoInputFrame(const fc::Quat& heading, const fc::Vec3& input) {
    // A zero vector cannot be normalised, so no input means straight along the heading.
    if (glm::length(input) < 1e-6f) return heading;
    // The input's own turn is added to the heading: at camera yaw 90, pressing right (another 90)
    // gives yaw 180.
    return heading * fc::lookRotation(glm::normalize(input));
}

bool locoBeyond(float v, float limit) {
    return std::abs(v) > limit;
}

} // namespace

// ---- input step --------------------------------------------------------------------------

void ThirdPersonController::InputStep() {
    const HeroInput in(engine().input());
    const float dt = time().deltaTime;
    // The animator decides whether the hero may move, so a value written elsewhere lasts only
    // until this read or the one in Movement.
    if (fc::Animator* a = anim.get()) CanMove = a->getBool("CanMove");
    // Health can reach zero without a damage call, as in a dead zone, so it is polled here.
    if (Health <= 0 && !IsDead) DyingStep();

    HorizontalX = std::clamp(in.axis("MoveHorizontal"), -1.0f, 1.0f);
    VerticalY = std::clamp(in.axis("MoveVertical"), -1.0f, 1.0f);
    // Handed over before the climbing return below, since a climb needs the axes while the rest of
    // this method is skipped.
    if (FreeClimb* climb = fClimb.get()) {
        climb->horizontal = HorizontalX;
        climb->vertical = VerticalY;
    }
    IsEyeFiring = in.held("EyeFireButton");
    // Read before the climbing stop: a rope thrown from a wall is how a climb is left by rope.
    throwRope = in.held("RopeButton");
    if (IsClimbing) return;

    // Looked up again whenever the handle is empty. Only the yaw is kept, so looking up or down
    // does not tilt the heading.
    if (!MyCamera) findCamera();
    if (fc::Camera* cam = MyCamera.get()) eul = {0, cam->transform().eulerAngles().y, 0};

    if (IsGrounded && !IsRunning && !IsDriving) {
        if (in.pressedThisFrame("CrouchButton")) IsCrouched = !IsCrouched;
        // Comes after the toggle and wins over it, so the crouch lasts while the button is down
        // and ends on release.
        if (in.held("CrouchButton")) IsCrouched = true;
        if (in.releasedThisFrame("CrouchButton")) IsCrouched = false;
    }
    setAnimBool("crouched", IsCrouched);

    // Must come before the glide and jump tests, which read the fresh IsGrounded.
    GroundCheck();
    if (!IsGrounded && !IsClimbing && !ropeIsHit && !climbStarted)
        Gliding();
    else
        clearGlide();
    setAnimBool("isgrounded", IsGrounded);
    setAnimBool("jumping", IsJumping);

    // Cleared at each input step; StepCorrection sets it again while the obstacle is still there.
    WallInFront = false;

    const bool jumpHeld = in.held("JumpButton");
    fc::Rigidbody* body = rb.get();
    // IsGrounded is cleared by hand because the ground box still overlaps the floor at take-off.
    // GroundCheck then reports no ground there while IsJumping is set.
    if (jumpHeld && IsGrounded && !IsJumping && !IsRolling && !IsDriving) {
        if (body)
            body->AddForce(transform().up() * kLocoJumpImpulse * JumpForce, fc::ForceMode::Impulse);
        doubleJumpStarted = false;
        IsGrounded = false;
        IsCrouched = false;
        IsJumping = true;
        invoke("_disablejump", 0.5f);
    } else if (jumpHeld && !IsGrounded && IsJumping && !IsRolling && !IsDriving &&
               !doubleJumpStarted) {
        // The second jump needs IsJumping from the first. It tests the held button, so no new
        // press is needed, and doubleJumpStarted bars a third until the next jump from the ground.
        if (body)
            body->AddForce(transform().up() * kLocoJumpImpulse * JumpForce, fc::ForceMode::Impulse);
        IsCrouched = false;
        IsJumping = true;
        doubleJumpStarted = true;
        invoke("_disablejump", 0.5f);
    }

    if (in.pressedThisFrame("RollButton") && IsGrounded && !IsRolling) {
        // Starts the clip and books the end call a second ahead; the travel itself is done in
        // Movement while IsRolling is set.
        if (fc::Animator* a = anim.get()) a->setTrigger("roll");
        invoke("_disableroll", 1.0f);
    }

    const bool armed = isArmedWithWeapon();
    if (in.held("RunButton") && IsGrounded && !IsEyeFiring && !throwRope) {
        // The run button alone moves the hero forward, with no stick input needed.
        VerticalY = 1;
        IsCrouched = false;
        // An armed hero only gets IsMoving from this button. An unarmed one runs while energy is
        // available and otherwise drops to a walk.
        if (armed)
            IsMoving = true;
        else
            IsRunning = isEnergyAvalible;
    } else if (armed) {
        IsCrouched = false;
    } else {
        IsRunning = false;
    }

    // The effects are switched only on a change, so the particles are not restarted at every frame
    // of a run.
    const bool effects = IsRunning && IsGrounded;
    if (fc::ParticleSystem* fire = footFire.get()) {
        if (effects && !fire->isPlaying()) fire->play();
        if (!effects && fire->isPlaying()) fire->stop();
    }
    if (fc::GameObject* trail = trailObj.get(); trail && trail->activeSelf() != effects)
        trail->setActive(effects);
    setAnimBool("running", IsRunning);

    if (EnabledPunchAttacks && in.held("ShotButton") && !IsRolling && !IsDriving && !armed &&
        WeaponID < 0)
        PunchAttack();
    if (IsAttacking) {
        // Lets IsAttacking lapse 0.7 seconds after the last reset. PunchAttack and punchHit both
        // reset the timer, so a chain of punches keeps the flag up.
        currenttimetodisable_isattacking += dt;
        if (currenttimetodisable_isattacking >= kLocoPunchFlagSeconds) {
            currenttimetodisable_isattacking = 0;
            IsAttacking = false;
        }
    }
    GunInput();

    // Crouching is tested first, so it wins over a weapon: acceleration 2 gives 10 crouched, 22
    // armed and 26 otherwise.
    Speed = acceleration * (IsCrouched ? 5.0f : armed ? 11.0f : 13.0f);
    // Tells EnergyStep to drain. Running and firing together still cost one drain per step.
    isEnergyUsing = (IsRunning || IsEyeFiring) && isEnergyAvalible;
}

// Looks for ground in two ways: a box at the feet, then a short ray that bridges small gaps such
// as a downhill step. IsGrounded is set on every path out.
void ThirdPersonController::GroundCheck() {
    fc::PhysicsWorld& world = engine().service<fc::PhysicsWorld>();
    const fc::Vec3 pos = transform().position();
    const fc::Vec3 up = transform().up();
    isGonaLand = false;
    const auto found =
        world.overlapBox(pos + up * GroundCheckHeighOfsset,
                         {GroundCheckRadious, GroundCheckSize, GroundCheckRadious},
                         transform().rotation(), locoMask(WhatIsGround), fc::QueryTriggers::Ignore);
    // The box also overlaps the hero's own colliders, which would count as ground for ever.
    const bool any = std::any_of(found.begin(), found.end(),
                                 [this](fc::Collider* c) { return !ownCollider(c); });
    if (any) {
        // Touching the floor is no landing while a jump is still marked as running.
        IsGrounded = !IsJumping;
        return;
    }
    if (!IsJumping && !IsClimbing) {
        fc::RaycastHit hit;
        // Starts 1 above the feet and is 1.1 long, so it reaches 0.1 below them. The strong
        // downward push closes that gap, and the hero counts as grounded.
        if (rayIgnoringSelf(pos + fc::kUp, -fc::kUp, 1.1f, WhatIsGround, hit)) {
            if (fc::Rigidbody* body = rb.get())
                body->AddForce(-fc::kUp * 1000.0f, fc::ForceMode::Acceleration);
            IsGrounded = true;
            return;
        }
    }
    IsGrounded = false;
}

// Resets the timer too, so time from a broken-off glide does not count toward the next one.
void ThirdPersonController::clearGlide() {
    glidingTimer = 0;
    IsGliding = false;
    setAnimBool("Gliding", false);
    isGonaLand = false;
}

void ThirdPersonController::PunchAttack() {
    if (WeaponID >= 0 || !IsGrounded || IsArmed) return;
    if (fc::GameObject* target = currentTarget.get()) {
        fc::Vec3 to = target->transform().position() - transform().position();
        // Height is dropped so the hero turns without tilting. A target straight above leaves no
        // direction, and the facing stays.
        to.y = 0;
        if (glm::length(to) > 1e-4f) transform().setRotation(fc::lookRotation(glm::normalize(to)));
    }
    currenttimetodisable_isattacking = 0;
    IsAttacking = true;
    if (fc::Animator* a = anim.get()) a->setTrigger("punch");
    IsCrouched = false;
}

// ---- turning -----------------------------------------------------------------------------

void ThirdPersonController::Turning() {
    // A punch has turned the hero to its target, and turning here would undo that.
    if (IsDriving || IsAttacking) return;
    const float dt = time().deltaTime;
    fc::Transform& self = transform();
    fc::GameObject* dir = DirectionTransform.get();
    const bool input =
        locoBeyond(HorizontalX, kLocoInputDeadZone) || locoBeyond(VerticalY, kLocoInputDeadZone);

    Rotation = {HorizontalX, 0, VerticalY};
    // Written only with input, so the direction object keeps the last heading when the stick is
    // let go.
    if (dir && (IsMoving || IsRunning) && input)
        dir->transform().setRotation(locoInputFrame(cameraHeading(), Rotation));

    leanTest(1.0f, dt);
    setAnimFloat("bodyrotation", BodyRotation);

    const bool armed = isArmedWithWeapon();
    if (!armed) {
        // Covers part of the remaining turn per step: at dt 0.02 the share is 0.16, so the turn
        // starts fast and settles softly.
        if (dir && input && CanMove && IsGrounded && !WallInFront)
            self.setRotation(locoBlend(self.rotation(), dir->transform().rotation(), 8 * dt));
    } else if (!IsRolling) {
        if (dir) {
            self.setRotation(locoBlend(self.rotation(), dir->transform().rotation(), 8 * dt));
            if (!useOldRotation)
                self.setRotation(locoBlend(self.rotation(), dir->transform().rotation(), 8 * dt));
        }
        // At 60 frames a second 300 * dt is 5, clamped to 1, so an armed hero ends up facing along
        // the camera whatever the blends above gave.
        self.setRotation(locoSlerp(self.rotation(), cameraHeading(), 300 * dt));
    }
    setArmedLayerWeight(IsArmedWeight);
    setAnimBool("armed", IsArmed);

    // A roll fades the weapon layer out, blocks movement and steers toward the input. CanMove is
    // read from the animator again at the next step.
    if (IsRolling) {
        InverseKinematics = false;
        IsArmedWeight = fc::easeToward(IsArmedWeight, 0, 5, dt);
        CanMove = false;
        self.setRotation(
            locoSlerp(self.rotation(), locoInputFrame(cameraHeading(), Rotation), 8 * dt));
    }
}

// Lean: a turning hero leans into the turn and straightens once the yaw settles.
void ThirdPersonController::leanTest(float rate, float dt) {
    const float yaw = transform().eulerAngles().y;
    const float diff = fc::deltaAngle(EulerRotation.y, yaw); // yaw - remembered
    // The remembered yaw moves only when the change passes half a degree. A slow turn therefore
    // adds up over several steps before it counts.
    if (diff > 0.5f) {
        EulerRotation.y = yaw;
        BodyRotation = fc::easeToward(BodyRotation, 1, rate, dt);
    } else if (diff < -0.5f) {
        EulerRotation.y = yaw;
        BodyRotation = fc::easeToward(BodyRotation, -1, rate, dt);
    }
    // The branches above have just set the remembered yaw, so this also runs during a turn and
    // pulls the lean back. A difference of 0.48 meets neither test and is kept for the next step.
    if (std::abs(fc::deltaAngle(EulerRotation.y, yaw)) <= 0.45f) {
        EulerRotation.y = yaw;
        BodyRotation = fc::easeToward(BodyRotation, 0, 5, dt);
    }
}

// ---- climb entry and footsteps -------------------------------------------------------------

void ThirdPersonController::ClimbEntryTest() {
    FreeClimb* climb = fClimb.get();
    if (!climb) return;
    fc::RaycastHit hit;
    const fc::Vec3 from = transform().position() + transform().up() * 1.4f;
    // Looks 1 ahead from 1.4 above the feet, through the climb component's own layer mask. A wall
    // alone is not enough: the hero must be moving and not already climbing.
    if (rayIgnoringSelf(from, transform().forward(), 1.0f, climb->ignoreCharCollider, hit) &&
        !climbStarted && IsMoving && !stopClimbCheck) {
        // Both flags are set before the climb begins: climbStarted stops the ground velocity and a
        // second entry, IsClimbing stops InputStep.
        climbStarted = true;
        IsClimbing = true;
        InitiateClimb();
    }
}

void ThirdPersonController::Footsteps() {
    if (!IsGrounded || IsRolling || IsDriving || !CanMove || FootstepAudioClips.empty()) return;
    if (!locoBeyond(HorizontalX, kLocoFootstepDeadZone) &&
        !locoBeyond(VerticalY, kLocoFootstepDeadZone)) {
        // Standing still restarts the count, so the first sound comes a full interval after
        // setting off.
        currentFootstepTime = 0;
        return;
    }
    // Time runs with the pace. With MaxFootstepTime 0.6, walking at 0.6 sounds once a second and
    // running at 2.6 about every 0.23 seconds.
    currentFootstepTime += VelocityMultiplier * time().deltaTime;
    if (currentFootstepTime < MaxFootstepTime) return;
    currentFootstepTime = 0;
    const int n = static_cast<int>(FootstepAudioClips.size());
    const int pick = engine().random().range(0, n);
    if (fc::AudioSource* src = AudioS.get())
        src->playOneShot(FootstepAudioClips[static_cast<size_t>(pick)]);
}

// ---- movement (physics step) ---------------------------------------------------------------

void ThirdPersonController::Movement() {
    const float dt = time().deltaTime;
    fc::Rigidbody* body = rb.get();
    if (fc::Animator* a = anim.get()) CanMove = a->getBool("CanMove");
    // Zeroes the axes as well as the velocity, so the tests below see a hero without input. The
    // vertical speed goes too.
    if (!CanMove) {
        HorizontalX = 0;
        VerticalY = 0;
        if (body) body->setVelocity(fc::Vec3{0});
    }
    // Input between zero and the dead zone changes nothing, so IsMoving keeps its value. With both
    // axes at exactly zero it follows IsRunning.
    if (locoBeyond(HorizontalX, kLocoInputDeadZone) || locoBeyond(VerticalY, kLocoInputDeadZone))
        IsMoving = true;
    else if (HorizontalX == 0 && VerticalY == 0)
        IsMoving = IsRunning;

    const bool armed = isArmedWithWeapon();
    // A rolling armed hero gets neither branch, so its velocity is not rewritten during the roll.
    if (!armed && !IsDriving)
        unarmedMovement(dt);
    else if (armed && !IsDriving && !IsRolling)
        armedMovement(dt);
    setArmedLayerWeight(IsArmedWeight);
    setAnimBool("armed", IsArmed);

    // Moves the position directly at 6 units a second, or 0.12 in a step of 0.02, and stops at a
    // wall.
    if (IsRolling && !WallInFront)
        transform().setPosition(transform().position() +
                                transform().forward() * kLocoRollSpeed * dt);
    if (!IsGrounded) airborneMovement(dt);
}

void ThirdPersonController::unarmedMovement(float dt) {
    IsArmedWeight = fc::easeToward(IsArmedWeight, 0, 5, dt);
    // Capped so diagonals are no faster: 0.7 on both axes adds up to 1.4 and counts as 1.
    const float m = std::min(1.0f, std::abs(VerticalY) + std::abs(HorizontalX));
    setAnimFloat("velocity", m * VelocityMultiplier);
    fc::Rigidbody* body = rb.get();
    fc::GameObject* dir = DirectionTransform.get();
    if (body && dir && IsGrounded && CanMove && !IsAttacking && !climbStarted) {
        const fc::Vec3 up = transform().up();
        // Only the ground part is replaced. The vertical speed is carried over, or gravity would
        // be wiped out at each step.
        body->setVelocity(dir->transform().forward() * m * VelocityMultiplier * Speed +
                          up * body->velocity().y);
    }
    // A wall leaves the pace alone here, so the slowing in StepCorrection is not worked against.
    if (!IsMoving || IsAttacking) {
        VelocityMultiplier = fc::easeToward(VelocityMultiplier, 0, 5, dt);
        IsRunning = false;
    } else if (!WallInFront) {
        VelocityMultiplier = IsRunning
                                 ? fc::easeToward(VelocityMultiplier, kLocoRunMultiplier, 2, dt)
                                 : fc::easeToward(VelocityMultiplier, kLocoWalkMultiplier, 5, dt);
    }
}

void ThirdPersonController::armedMovement(float dt) {
    IsArmedWeight = fc::easeToward(IsArmedWeight, 1, 5, dt);
    // The mobile build strafes faster than desktop; the weapon UI tells which runs.
    const float k = 5;
    if (fc::Animator* a = anim.get()) {
        // Eased from the animator's own stored value. With pace 0.6 and a stick at 0.2 the target
        // is 0.6 x 5 x 0.2 = 0.6; larger results are clamped to 1.
        const float v =
            fc::easeToward(a->getFloat("vertical"), VelocityMultiplier * k * VerticalY, 8, dt);
        const float h =
            fc::easeToward(a->getFloat("horizontal"), VelocityMultiplier * k * HorizontalX, 8, dt);
        a->setFloat("vertical", std::clamp(v, -1.0f, 1.0f));
        a->setFloat("horizontal", std::clamp(h, -1.0f, 1.0f));
    }
    fc::Rigidbody* body = rb.get();
    fc::GameObject* dir = DirectionTransform.get();
    // The stick's size is not used, so an armed hero's speed depends on the pace alone.
    if (body && dir && CanMove && IsGrounded && !climbStarted)
        body->setVelocity(dir->transform().forward() * VelocityMultiplier * Speed +
                          transform().up() * body->velocity().y);
    if (IsMoving && IsGrounded && !WallInFront)
        VelocityMultiplier = IsRunning ? fc::easeToward(VelocityMultiplier, sprintMultiplies, 2, dt)
                                       : fc::easeToward(VelocityMultiplier, runMultiplier, 5, dt);
    else if (!IsMoving)
        VelocityMultiplier = fc::easeToward(VelocityMultiplier, 0, 5, dt);
}

void ThirdPersonController::airborneMovement(float dt) {
    // A steady sink of 1 unit a second on top of the body's own fall, applied even without input.
    transform().setPosition(transform().position() - fc::kUp * dt);
    if (!IsMoving && !IsRunning) return;
    if (IsGliding && !IsClimbing && !ropeIsHit) {
        GlideMotion();
        return;
    }
    fc::Rigidbody* body = rb.get();
    fc::GameObject* dir = DirectionTransform.get();
    // Steering adds to the velocity instead of replacing it, so the momentum of the jump is kept.
    if (!climbStarted && body && dir)
        body->setVelocity(body->velocity() +
                          dt * dir->transform().forward() * AirInfluenceControll / 10.0f);
}

// ---- step correction -----------------------------------------------------------------------

void ThirdPersonController::StepCorrection() {
    const float dt = time().deltaTime;
    fc::Transform& self = transform();
    const fc::Vec3 pos = self.position();
    const fc::Vec3 up = self.up();
    fc::GameObject* dirObj = DirectionTransform.get();
    const fc::Vec3 ahead = dirObj ? dirObj->transform().forward() : self.forward();
    // Signed height over the feet along the hero's up; negative means below.
    auto heightAbove = [&](const fc::Vec3& p) { return glm::dot(p - pos, up); };

    if (IsGrounded && IsMoving && EnableStepCorrection) {
        fc::RaycastHit hit;
        // Probes just ahead, down to 0.5 below the feet. Ground more than 0.05 lower gets a
        // downward push, so the hero follows a slope instead of leaving it.
        if (rayIgnoringSelf(pos + up * 1.5f + ahead * 0.3f, -up, 2.0f, WhatIsGround, hit) &&
            heightAbove(hit.point) < -0.05f)
            if (fc::Rigidbody* body = rb.get()) body->AddForce(-up * 10.0f, fc::ForceMode::Impulse);

        Step_Hit.reset();
        // Sees only surfaces between StepHeight and FootstepHeight above the feet: with 0.1 and
        // 0.5 the ray starts at 0.5 and ends at 0.1.
        if (rayIgnoringSelf(pos + up * FootstepHeight + ahead * ForwardStepOffset, -up,
                            FootstepHeight - StepHeight, WhatIsGround, hit))
            Step_Hit = hit.point;
        if (Step_Hit && heightAbove(*Step_Hit) > 0.03f && !AdjustHeight) AdjustHeight = true;
        // Anything above half of FootstepHeight counts as a wall, so the pace is eased to zero.
        if (Step_Hit && heightAbove(*Step_Hit) > FootstepHeight / 2) {
            VelocityMultiplier = fc::easeToward(VelocityMultiplier, 0, 8, dt);
            WallInFront = true;
        }
    }
    if (AdjustHeight && Step_Hit) {
        const fc::Vec3 target = *Step_Hit + up * ForwardStepOffset;
        // Moves a share of the way, capped at 1: pace 0.6 at dt 0.02 covers 0.036 of it, so a
        // faster hero climbs faster.
        if (IsGrounded)
            self.setPosition(glm::mix(pos, target, std::min(1.0f, VelocityMultiplier * 3 * dt)));
        const fc::Vec3 d = self.position() - target;
        // The squared distance is compared, so the lift ends within 0.00001 of the target.
        if (glm::dot(d, d) < 1e-10f) AdjustHeight = false;
    }
}

// A ray against `layers` that passes through the hero's own colliders.
bool ThirdPersonController::rayIgnoringSelf(const fc::Vec3& from, const fc::Vec3& dir, float length,
                                            int32_t layers, fc::RaycastHit& out) const {
    fc::PhysicsWorld& world = engine().service<fc::PhysicsWorld>();
    for (const fc::RaycastHit& h :
         world.raycastAll(from, dir, length, locoMask(layers), fc::QueryTriggers::Ignore)) {
        // Takes the first foreign hit in the order the world returns them. When there is none,
        // `out` is left unchanged, so callers must test the result first.
        if (ownCollider(h.collider)) continue;
        out = h;
        return true;
    }
    return false;
}
