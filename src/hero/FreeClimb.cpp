/*
 * Holds the hero's body to a wall, moves it along the surface and takes it off again. Init casts
 * for a wall and snaps the body to it; each Tick then casts the probes, derives one wall normal,
 * turns the body to it and sets the climbing speed. The exits are sequences of delayed calls by
 * name that clear flags here, on ThirdPersonController and in the animator at set times, so the
 * order of their delays matters. endClimb suspends Tick, and endClimbTriggered keeps an exit from
 * being queued twice.
 */
#include "hero/FreeClimb.h"

#include "hero/HeroInput.h"
#include "hero/ThirdPersonController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

using fc::Quat;
using fc::Vec2;
using fc::Vec3;

void FreeClimb::describe(fc::ClassBuilder<FreeClimb>& c) {
    using T = FreeClimb;
    c.field("controller", &T::controller);
    c.field("anim", &T::anim);
    c.field("ignoreCharCollider", &T::ignoreCharCollider);
    c.field("climbEndLayer", &T::climbEndLayer);
    c.field("climbRayLength", &T::climbRayLength);
    c.field("offsetFromWall", &T::offsetFromWall);
    c.field("headHitReff", &T::headHitReff);
    c.field("topHitReff", &T::topHitReff);
    c.field("bottomHitReff", &T::bottomHitReff);
    c.field("edgeUpReff", &T::edgeUpReff);
    c.field("edgeBottomReff", &T::edgeBottomReff);
    c.field("faceForwardReff", &T::faceForwardReff);
    c.field("headDownForward", &T::headDownForward);
    c.field("frontRotationPoint", &T::frontRotationPoint);
    c.field("backRotationPoint", &T::backRotationPoint);
    // State, for traces and play-test watches.
    c.field("isClimbing", &T::isClimbing);
    c.field("wallAngle", &T::wallAngle);
    c.field("cachedNormal", &T::cachedNormal);
    c.field("lastInput", &T::lastInput);
    c.field("endClimb", &T::endClimb);
    c.field("endClimbTriggered", &T::endClimbTriggered);
    c.field("wallJumpStarted", &T::wallJumpStarted);
    c.field("isRotating", &T::isRotating);
    // The exits pass many of these names to invoke() as strings, so renaming a method means
    // changing both places.
    c.op("Init", &T::Init);
    c.op("CheckForClimb", &T::CheckForClimb);
    c.op("ExitClimbFromClimb", &T::ExitClimbFromClimb);
    c.op("ExitClimbAnimationWhileFlying", &T::ExitClimbAnimationWhileFlying);
    c.op("ClimbUpRoof", &T::ClimbUpRoof);
    c.op("SetClimbExitAnimation", &T::SetClimbExitAnimation);
    c.op("ExitClimbOnWall", &T::ExitClimbOnWall);
    c.op("ResetClimbExit", &T::ResetClimbExit);
    c.op("ResetboolFlip", &T::ResetboolFlip);
    c.op("ResetFakeVerticalInp", &T::ResetFakeVerticalInp);
    c.op("ResetStopClimb", &T::ResetStopClimb);
    c.op("ResetClimbCheck", &T::ResetClimbCheck);
    c.op("SetClimbExitFormJump", &T::SetClimbExitFormJump);
    c.op("SetClimbExitFormJumpSimple", &T::SetClimbExitFormJumpSimple);
    c.op("AddWallJumpForce", &T::AddWallJumpForce);
    c.op("ExitClimbAnimation", &T::ExitClimbAnimation);
    c.op("ForceForward", &T::ForceForward);
    c.op("SetMotion", &T::SetMotion);
    c.op("ResetFlySpeed", &T::ResetFlySpeed);
}

namespace {

// The rotation with its pitch and roll dropped. A body lying flat (forward straight down
// or up) takes its heading from where its head points.
Quat climbHeadingOnly(const Quat& q) {
    Vec3 f = q * fc::kForward;
    f.y = 0;
    // Below this length the flat part of forward is too short to give a steady heading.
    if (glm::length(f) < 1e-3f) {
        f = q * fc::kUp;
        f.y = 0;
    }
    // Forward and up are at right angles, so a proper rotation cannot lose both flat parts;
    // identity is left for a degenerate one.
    return glm::length(f) < 1e-5f ? Quat(1, 0, 0, 0) : fc::lookRotation(f);
}

// The member pointer lets one loop test each probe field and fill the empty ones.
struct ClimbProbeLayout {
    fc::Handle<fc::GameObject> FreeClimb::*field;
    const char* name;
    Vec3 position;
    float pitchDown; // degrees
    float yaw = 0;   // degrees
};

// Hero space: +Z toward the wall, +Y toward the head (see the header).
const ClimbProbeLayout kClimbProbeLayout[] = {
    {&FreeClimb::headHitReff, "headHitReff", {0, 1.6f, 0}, 0},
    {&FreeClimb::topHitReff, "topHitReff", {0, 1.1f, 0}, 0},
    {&FreeClimb::bottomHitReff, "bottomHitReff", {0, 0.3f, 0}, 0},
    {&FreeClimb::edgeUpReff, "edgeUpReff", {0, 2.0f, 0}, 0},
    {&FreeClimb::edgeBottomReff, "edgeBottomReff", {0, 2.1f, 0}, 45},
    {&FreeClimb::faceForwardReff, "faceForwardReff", {0, 1.55f, 0.2f}, 0},
    {&FreeClimb::headDownForward, "headDownForward", {0, 1.9f, 0.25f}, 60},
    {&FreeClimb::frontRotationPoint, "frontRotationPoint", {0, 1.8f, 0.35f}, 0},
    {&FreeClimb::backRotationPoint, "backRotationPoint", {0, 0.9f, 1.3f}, 90},
};

constexpr float kClimbWallJumpHeight = 15;    // above this a wall jump flies off strongly
constexpr float kClimbStrongForceHeight = 10; // ... if still this high when the push comes

} // namespace

// ---- set-up -----------------------------------------------------------------------------

void FreeClimb::onStart() {
    // The three calls are made to fill the cached handles.
    body();
    hero();
    animator();
    CreateMissingProbes();
}

void FreeClimb::CreateMissingProbes() {
    for (const ClimbProbeLayout& p : kClimbProbeLayout) {
        fc::Handle<fc::GameObject>& ref = this->*p.field;
        // A probe placed in the scene keeps its own pose.
        if (ref) continue;
        // Made as a child of the hero, so its position and direction follow the body;
        // HandelRotation relies on that for its pivots.
        fc::GameObject* o = engine().createObject(p.name, &transform());
        o->transform().setLocalPosition(p.position);
        o->transform().setLocalRotation(fc::fromEuler({p.pitchDown, p.yaw, 0}));
        ref = o->handle();
    }
}

// Looks the component up while the handle is unset, so one added later is still found. The result
// can be null, as with animator() and hero().
fc::Rigidbody* FreeClimb::body() {
    if (!rigid)
        if (auto* r = gameObject().getComponent<fc::Rigidbody>())
            rigid = r->handleAs<fc::Rigidbody>();
    return rigid.get();
}

fc::Animator* FreeClimb::animator() {
    if (!anim)
        if (auto* a = gameObject().getComponentInChildren<fc::Animator>(true))
            anim = a->handleAs<fc::Animator>();
    return anim.get();
}

ThirdPersonController* FreeClimb::hero() {
    if (!controller)
        if (auto* c = gameObject().getComponent<ThirdPersonController>())
            controller = c->handleAs<ThirdPersonController>();
    return controller.get();
}

void FreeClimb::setBool(const char* name, bool value) {
    if (fc::Animator* a = animator()) a->setBool(name, value);
}
void FreeClimb::setFloat(const char* name, float value) {
    if (fc::Animator* a = animator()) a->setFloat(name, value);
}
void FreeClimb::setRootMotion(bool on) {
    if (fc::Animator* a = animator()) a->applyRootMotion = on;
}
void FreeClimb::setGravity(bool on) {
    if (fc::Rigidbody* r = body()) r->useGravity = on;
}
void FreeClimb::setClimbBools(bool on) {
    setBool("StartClimb", on);
    setBool("ClimbIdle", on);
    setBool("ClimbMove", on);
}

// Casts along the probe's own forward. A missing probe counts as a miss, so callers need no test
// of their own.
bool FreeClimb::probe(const fc::Handle<fc::GameObject>& from, float length, int32_t mask,
                      fc::RaycastHit& hit) const {
    const fc::GameObject* o = from.get();
    if (!o) return false;
    return engine().service<fc::PhysicsWorld>().raycast(o->transform().position(),
                                                        o->transform().forward(), hit, length,
                                                        static_cast<uint32_t>(mask));
}

// A tap on a frame that runs no physics step would be lost to the wall jump; keep it for
// the next step.
void FreeClimb::onFrame() {
    // If Tick already ran this frame it has read the press itself; latching it as well would hand
    // the same tap to the next step.
    if (isClimbing && lastTickFrame_ != time().frameCount &&
        HeroInput(engine().input()).pressedThisFrame("JumpButton"))
        jumpLatched_ = true;
}

// ---- entering -----------------------------------------------------------------------------

void FreeClimb::Init() {
    if (!headHitReff) CreateMissingProbes(); // a climb before the first frame
    setGravity(false);
    CheckForClimb();
}

void FreeClimb::CheckForClimb() {
    const fc::GameObject* head = headHitReff.get();
    if (!head) return;
    fc::RaycastHit hit;
    // The ray starts 0.4 above the head probe, at 2.0 with the default layout, and reaches 3
    // units. A miss returns before the climb state is set.
    const Vec3 from = head->transform().position() + fc::kUp * 0.4f;
    if (!engine().service<fc::PhysicsWorld>().raycast(from, head->transform().forward(), hit, 3,
                                                      static_cast<uint32_t>(ignoreCharCollider)))
        return;
    InitForClimb(hit);
    setClimbBools(true);
}

void FreeClimb::InitForClimb(const fc::RaycastHit& hit) {
    if (fc::Rigidbody* r = body()) r->setVelocity(Vec3(0));
    isClimbing = true;
    setGravity(false);
    // One unit out from the surface; lookAt must follow, because it aims from the new position.
    transform().setPosition(hit.point + hit.normal);
    transform().lookAt(hit.point);
    t = 0;
    // Straight up, so that HandelRotation starts with no roll and the head on top.
    lastInput = Vec2(0, 1);
}

// ---- the climbing step --------------------------------------------------------------------

void FreeClimb::Tick(float delta) {
    ThirdPersonController* c = hero();
    fc::Rigidbody* r = body();
    // Stands above the endClimb test because JumpUpRoof sets both flags, and the body has to go on
    // levelling while the rest of the step is off. At a 0.02 s step it closes 0.2 of the turn each
    // time.
    if (c && c->stopClimbCheck)
        transform().setRotation(glm::slerp(transform().rotation(),
                                           climbHeadingOnly(transform().rotation()),
                                           std::min(1.0f, 10 * delta)));
    if (endClimb) return;

    setClimbBools(true);
    setGravity(false);
    // Takes a press from this frame or one kept by onFrame, then clears the latch so that it
    // counts once.
    jumpInput = HeroInput(engine().input()).pressedThisFrame("JumpButton") || jumpLatched_;
    jumpLatched_ = false;
    lastTickFrame_ = time().frameCount;
    if (r) r->AddForce(transform().forward() * 300.0f);

    // wallJumpStarted blocks further presses until ResetStopClimb. fakeVertical has the hero run
    // up the wall for the 0.7 s before the exit. A height of 16 picks the strong jump, while
    // exactly 15 picks the simple one.
    if (jumpInput && !wallJumpStarted) {
        wallJumpStarted = true;
        if (c) c->fakeVertical = true;
        invoke("ResetFakeVerticalInp", 3);
        invoke(transform().position().y > kClimbWallJumpHeight ? "SetClimbExitFormJump"
                                                               : "SetClimbExitFormJumpSimple",
               0.7f);
    }

    // The flip over an edge lasts 0.8 s, and the normal climbing below is skipped meanwhile. Each
    // step takes a share of what remains, so the targets are approached and not reached: with 0.02
    // s steps, 40 of them cover about 55% of the way and about 96% of the turn.
    if (isRotating) {
        if (t > 0) {
            t -= delta;
            transform().setPosition(
                glm::mix(transform().position(), targetPosition, std::min(1.0f, delta)));
            transform().setRotation(
                glm::slerp(transform().rotation(), targetRotation, std::min(1.0f, 4 * delta)));
        }
        if (t <= 0) {
            isRotating = false;
            SetClimbExitForHead();
        }
        return;
    }

    // lastInput keeps the last direction that was not zero, so an idle hero holds its roll and
    // does not swing upright.
    Vec2 input(horizontal, vertical);
    if (c && c->fakeVertical) {
        input = Vec2(0, 1);
        lastInput = input;
    } else if (input != Vec2(0)) {
        lastInput = input;
    }

    // This order is needed: the hits feed CountNormal, whose result gives the angle and the turn.
    GetAllHits();
    const Vec3 normal = CountNormal();
    // About 90 on an upright wall, near 0 on a flat top, and more than 90 where the wall leans
    // over the hero.
    wallAngle = fc::angleBetween(normal, fc::kUp);
    setFloat("vertical", input.x); // crossed on purpose: the climbing blend tree expects it
    setFloat("horizontal", input.y);
    HandelRotation(normal, headBool);

    setRootMotion(false);
    // HandelRotation rolls the head toward the stick, so moving along the body's up covers all
    // directions. Half stick gives 1.5 units per second, and no input gives zero, which holds the
    // hero in place.
    if (r) r->setVelocity(transform().up() * 3.0f * glm::length(input));

    const bool anyWall = headBool || topBool || bottomBool || edgeBool;
    // Leaves when no wall is found, on a flat top or under an overhang. An upright wall at 90 lies
    // inside the limits. The flag lets the pair of calls be queued once, with the animation 0.25 s
    // ahead of ClimbUpRoof.
    if ((!anyWall || wallAngle < 2.3f || wallAngle > 100) && !endClimbTriggered) {
        endClimbTriggered = true;
        invoke("SetClimbExitAnimation", 0.5f);
        invoke("ClimbUpRoof", 0.75f);
    }
    if ((anyWall || edgeUpBool) && c && c->fakeVertical && r)
        r->AddForce(transform().forward() * 6.0f);
    if (!endClimbTriggered) setClimbBools(true);

    fc::RaycastHit hit;
    if (probe(faceForwardReff, 0.1f, climbEndLayer, hit) && !isRotating) {
        isRotating = true;
        setBool("FlipExit", true);
        startPosition = transform().position();
        startRotation = transform().rotation();
        // The pose is copied now because the point is carried by the hero and would move away as
        // the hero moves toward it.
        if (const fc::GameObject* back = backRotationPoint.get()) {
            targetPosition = back->transform().position();
            targetRotation = back->transform().rotation();
        } else {
            targetPosition = startPosition;
            targetRotation = startRotation;
        }
        t = 0.8f;
    }

    // JumpUpRoof sets endClimb, so the next Tick returns early and the jump does not start again.
    if (fc::wrapDegrees(transform().eulerAngles().z) < 20 &&
        probe(headDownForward, 0.1f, climbEndLayer, hit) && c && c->IsClimbing)
        JumpUpRoof();
}

// Each entry refers to the members it fills, so writing through it updates the flag and normal
// that CountNormal reads. A miss zeroes the normal, so no old one is left behind.
void FreeClimb::GetAllHits() {
    struct Probe {
        const fc::Handle<fc::GameObject>& from;
        bool& hitFlag;
        Vec3& normal;
    };
    const Probe probes[] = {{headHitReff, headBool, headNormal},
                            {topHitReff, topBool, topNormal},
                            {bottomHitReff, bottomBool, bottomNormal},
                            {edgeUpReff, edgeUpBool, edgeUpNormal},
                            {edgeBottomReff, edgeBool, edgeNormal}};
    for (const Probe& p : probes) {
        fc::RaycastHit hit;
        p.hitFlag = probe(p.from, climbRayLength, ignoreCharCollider, hit);
        p.normal = p.hitFlag ? hit.normal : Vec3(0);
        // Only the bottom probe measures the gap to the wall.
        if (&p.from != &bottomHitReff || !p.hitFlag) continue;
        distanceFromWall = hit.distance;
        // Pulling the body in moves its child probes too, so the two edge probes, cast later in
        // the loop, start from the corrected place.
        if (distanceFromWall > 0.55f)
            transform().setPosition(hit.point + hit.normal * offsetFromWall);
    }
}

// The head's normal wins alone. Otherwise the top's, or failing that the edge's, is averaged with
// the bottom's: (0, 0, -1) and (0, 1, 0) give (0, 0.707, -0.707), a 45 degree slope that eases the
// body round the bend.
Vec3 FreeClimb::CountNormal() {
    Vec3 candidate;
    if (headBool) {
        candidate = headNormal;
    } else if (topBool || edgeBool) {
        candidate = topBool ? topNormal : edgeNormal;
        if (bottomBool) candidate = fc::normalizedOrZero(glm::mix(candidate, bottomNormal, 0.5f));
    } else {
        // With none of those three probes on a wall the last normal stays, so the body keeps its
        // facing.
        return cachedNormal;
    }
    // An exactly vertical normal would leave lookRotation without a heading, so a little of the
    // last wall normal is mixed in. With a level one the angle is atan(0.04), about 2.29 degrees,
    // just under the 2.3 at which Tick begins the exit.
    if (fc::angleBetween(candidate, fc::kUp) < 2) return fc::kUp + 0.04f * cachedNormal;
    if (fc::angleBetween(candidate, -fc::kUp) < 2) return -fc::kUp + 0.04f * cachedNormal;
    if (glm::length(candidate) > 1e-5f) cachedNormal = candidate;
    return candidate;
}

// Turns the body about a pivot and not about its feet: it notes where the pivot is, rotates, then
// shifts the body back by as much as the pivot moved. A head hit uses the point ahead of the wall
// side, and otherwise the one near the head.
void FreeClimb::HandelRotation(const Vec3& normal, bool headHit) {
    const fc::GameObject* pivot = (headHit ? backRotationPoint : frontRotationPoint).get();
    const Vec3 before = pivot ? pivot->transform().position() : transform().position();
    const Quat r0 = transform().rotation();

    // Face the wall, then roll so that the head points along the stick.
    Quat r1 = fc::lookRotation(-normal);
    // A stick at (1, 0) gives a roll of -90, (-1, 0) gives 90 and (0, -1) gives 180. A zero vector
    // has no angle, hence the test.
    if (lastInput != Vec2(0)) {
        float roll = fc::angleBetween(Vec3(lastInput, 0), Vec3(0, 1, 0));
        if (lastInput.x > 0) roll = -roll;
        r1 = r1 * fc::angleAxis(roll, fc::kForward);
    }
    // At most 500 degrees per second, or 10 per 0.02 s step, so a quarter turn takes 9 steps.
    transform().setRotation(fc::rotateTowards(r0, r1, 500 * time().fixedDeltaTime));
    if (pivot) transform().translate(before - pivot->transform().position());
}

// ---- exits ----------------------------------------------------------------------------------

void FreeClimb::leaveWall() {
    endClimbTriggered = false;
    isClimbing = false;
    setGravity(true);
    if (ThirdPersonController* c = hero()) {
        c->climbStarted = false;
        c->IsClimbing = false;
        c->IsGrounded = true;
    }
}

void FreeClimb::ClimbUpRoof() {
    transform().setRotation(climbHeadingOnly(transform().rotation()));
    invoke("ExitClimbOnWall", 0.5f);
    leaveWall();
}

// ExitClimb is held for 1 s and then cleared by ResetClimbExit; left on, it would still be set at
// the next climb.
void FreeClimb::SetClimbExitAnimation() {
    setClimbBools(false);
    setBool("ExitClimb", true);
    invoke("ResetClimbExit", 1);
}

// Ends the flip that Tick began, so it clears FlipExit as well, after 0.2 s.
void FreeClimb::SetClimbExitForHead() {
    invoke("ExitClimbOnWall", 0.1f);
    leaveWall();
    setClimbBools(false);
    setBool("ExitClimb", true);
    invoke("ResetClimbExit", 0.15f);
    invoke("ResetboolFlip", 0.2f);
}

// Does not call leaveWall: the hero's climbing flags stay on while root motion carries the body,
// until SetMotion clears them at 0.7 s. The push comes at 0.3 s, and ExitClimb is on from 1 s to
// 1.15 s, so those two delays must keep their order.
void FreeClimb::JumpUpRoof() {
    setRootMotion(true);
    setBool("BuildingJumpUp", true);
    if (ThirdPersonController* c = hero()) c->stopClimbCheck = true;
    endClimbTriggered = true;
    isClimbing = false;
    endClimb = true;
    if (fc::Rigidbody* r = body()) r->setVelocity(Vec3(0));
    invoke("ResetboolFlip", 0.2f);
    invoke("ForceForward", 0.3f);
    invoke("SetMotion", 0.7f);
    invoke("ExitClimbAnimation", 1);
    invoke("ResetClimbExit", 1.15f);
    invoke("ResetFlySpeed", 1.5f);
    invoke("ResetStopClimb", 2);
    invoke("ResetClimbCheck", 2);
}

// Lets go first, so gravity is back on when the push comes 0.2 s later. wallJumpStarted and
// stopClimbCheck are held for 2 s.
void FreeClimb::SetClimbExitFormJump() {
    setBool("WallJumpFly", true);
    if (ThirdPersonController* c = hero()) c->stopClimbCheck = true;
    leaveWall();
    invoke("ExitClimbOnWall", 0.1f);
    invoke("ResetboolFlip", 0.2f);
    invoke("AddWallJumpForce", 0.2f);
    invoke("ExitClimbAnimation", 1);
    invoke("ResetClimbExit", 1.15f);
    invoke("ResetFlySpeed", 1.5f);
    invoke("ResetStopClimb", 2);
    invoke("ResetClimbCheck", 2);
}

// The low jump has no push and no flying animation. A new jump is accepted after 0.3 s, but
// stopClimbCheck stays on for the full 2 s.
void FreeClimb::SetClimbExitFormJumpSimple() {
    if (ThirdPersonController* c = hero()) c->stopClimbCheck = true;
    leaveWall();
    invoke("ExitClimbOnWall", 0.1f);
    invoke("ExitClimbAnimation", 0.25f);
    invoke("ResetStopClimb", 0.3f);
    invoke("ResetClimbExit", 1);
    invoke("ResetClimbCheck", 2);
}

void FreeClimb::ExitClimbFromClimb() {
    invoke("ExitClimbOnWall", 0.5f);
    leaveWall();
}

void FreeClimb::ExitClimbAnimationWhileFlying() {
    setBool("WallJumpFly", false);
    setClimbBools(false);
    setBool("ExitClimb", true);
    invoke("ResetClimbExit", 0.15f);
}

// ---- delayed-call targets -------------------------------------------------------------------

void FreeClimb::ExitClimbOnWall() {
    endClimb = false;
    isMid = false;
    inPosition = false;
    islerping = false;
}

void FreeClimb::ResetClimbExit() {
    setBool("ExitClimb", false);
}
void FreeClimb::ResetboolFlip() {
    setBool("FlipExit", false);
}

// Each caller queues this ahead of ResetClimbExit, which turns ExitClimb off again.
void FreeClimb::ExitClimbAnimation() {
    setBool("WallJumpFly", false);
    setClimbBools(false);
    setBool("ExitClimb", true);
}

void FreeClimb::ForceForward() {
    if (fc::Rigidbody* r = body()) {
        // An impulse changes speed by its size over the mass: a body of mass 100 gains 13 upward
        // and 4 forward.
        r->AddForce(transform().up() * 1300.0f, fc::ForceMode::Impulse);
        r->AddForce(transform().forward() * 400.0f, fc::ForceMode::Impulse);
    }
}

// Clears for JumpUpRoof what leaveWall clears at once on other exits, and also endClimb, so that
// climbing steps can resume.
void FreeClimb::SetMotion() {
    setRootMotion(false);
    if (ThirdPersonController* c = hero()) {
        c->climbStarted = false;
        c->IsClimbing = false;
        c->IsGrounded = true;
    }
    endClimb = false;
    isMid = false;
    inPosition = false;
    islerping = false;
    endClimbTriggered = false;
}

void FreeClimb::AddWallJumpForce() {
    fc::Rigidbody* r = body();
    if (!r) return;
    const Vec3 away = -transform().forward();
    // The height is read again here, 0.9 s after the press that chose this exit, as the hero has
    // moved since.
    if (transform().position().y > kClimbStrongForceHeight) {
        r->AddForce(away * 600.0f, fc::ForceMode::Impulse);
        r->AddForce(transform().up() * 1000.0f, fc::ForceMode::Impulse);
    } else {
        r->AddForce(away * 400.0f);
        r->AddForce(transform().up() * 700.0f);
    }
}

// Queued 3 s after the press, as a latest end for the forced climb; the resets of the jump exits
// normally clear it sooner.
void FreeClimb::ResetFakeVerticalInp() {
    if (ThirdPersonController* c = hero()) c->fakeVertical = false;
}

void FreeClimb::ResetStopClimb() {
    wallJumpStarted = false;
    if (ThirdPersonController* c = hero()) c->fakeVertical = false;
}

// Ends the levelling in Tick that stopClimbCheck turned on, and makes sure root motion is off
// after a roof jump.
void FreeClimb::ResetClimbCheck() {
    if (ThirdPersonController* c = hero()) {
        c->fakeVertical = false;
        c->stopClimbCheck = false;
    }
    setRootMotion(false);
}

void FreeClimb::ResetFlySpeed() {}
