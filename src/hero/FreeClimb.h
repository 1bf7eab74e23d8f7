#pragma once
// Crawling over building walls in any direction: the body faces the wall, rolls about the
// wall normal so that its head points where the stick points, follows bends, and leaves
// the wall over the top, around an edge, by a jump-up at the roof line, by a wall jump or
// by the rope. ThirdPersonController starts a climb with InitiateClimb (which calls Init)
// and then hands every physics step to Tick until `climbStarted` clears.
//
// Scene (on the hero object, next to ThirdPersonController and a Rigidbody):
// - `ignoreCharCollider`: the climbable layers (content: layer 9 "Building"); the
//   controller's climb-entry ray uses the same mask. Walls should be flat boxes; the hero
//   climbs over the top onto the roof by the probes alone.
// - `climbEndLayer` (layer 10 "ClimbEnd"): optional roof-edge markers for the jump-up.
//   A marker is a trigger box straddling the wall face at the roof line: top flush with
//   the roof, about 0.4 tall, reaching at least 0.3 out of and 0.3 into the wall, off the
//   climbable layer. The head-down probe meets its top as the head rises above the roof.
//   Probes that start inside a collider do not see it, which keeps the face probe (flip)
//   quiet there. The jump-up needs root motion in the "BuildingJumpUp" clip that lifts the
//   body about 2.2 up and 0.1 forward in its first 0.25 s (the impulses come at 0.3 s and
//   would be stopped by the wall); without it leave the markers out.
// - The probe and pivot objects are children of the hero. Any left unset is created at
//   start with the default layout below (hero space: +Z faces the wall, +Y is the head;
//   the layout suits a hero about 1.8 tall with a 0.3 capsule radius):
//     headHitReff (0, 1.6, 0) fwd, topHitReff (0, 1.1, 0) fwd, bottomHitReff (0, 0.3, 0)
//     fwd, edgeUpReff (0, 2.0, 0) fwd, edgeBottomReff (0, 2.1, 0) pitched 45 deg down,
//     faceForwardReff (0, 1.55, 0.2) fwd, headDownForward (0, 1.9, 0.25) pitched 60 deg
//     down, frontRotationPoint (0, 1.8, 0.35), backRotationPoint (0, 0.9, 1.3) pitched
//     90 deg down.
//   Turns use the back point while the head probe hits: it lies on the body's roll axis,
//   so turning with the stick stays in place, and 1.3 into the wall, so that rolling over a
//   roof edge carries the body onto the roof. The front point (the hands) serves while
//   only the lower probes hit. The back point's pose is also where a flip heads.
// - climbRayLength (2.5) must reach the wall from each probe; offsetFromWall (0.45) is the
//   distance the body is put back at when it drifts more than 0.55 from the wall.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace fc {
class Animator;
class GameObject;
class Rigidbody;
struct RaycastHit;
} // namespace fc

class ThirdPersonController;

class FreeClimb : public fc::Component {
    FC_COMPONENT(FreeClimb, fc::Component)
public:
    fc::Handle<ThirdPersonController> controller; // found on the object when unset
    fc::Handle<fc::Animator> anim;                // found on the object when unset
    fc::Handle<fc::Rigidbody> rigid;              // found at start
    bool isClimbing = false;

    int32_t ignoreCharCollider = 1 << 9; // climbable surfaces
    int32_t climbEndLayer = 1 << 10;     // roof-edge markers
    float climbRayLength = 2.5f;
    float offsetFromWall = 0.45f;

    fc::Handle<fc::GameObject> headHitReff, topHitReff, bottomHitReff, edgeUpReff, edgeBottomReff;
    fc::Handle<fc::GameObject> faceForwardReff, headDownForward;
    fc::Handle<fc::GameObject> frontRotationPoint, backRotationPoint;

    // ---- climbing state ------------------------------------------------------------------
    bool headBool = false, topBool = false, bottomBool = false, edgeUpBool = false,
         edgeBool = false;
    fc::Vec3 headNormal{0}, topNormal{0}, bottomNormal{0}, edgeUpNormal{0}, edgeNormal{0};
    fc::Vec3 cachedNormal{0, 0, -1};
    float distanceFromWall = 0;
    float wallAngle = 0;
    float horizontal = 0; // stick input, copied by the controller's input step
    float vertical = 0;
    fc::Vec2 lastInput{0, 1};
    // The flip around an edge.
    bool isRotating = false;
    float t = 0;
    fc::Vec3 startPosition{0}, targetPosition{0};
    fc::Quat startRotation{1, 0, 0, 0}, targetRotation{1, 0, 0, 0};
    bool endClimb = false;          // suspended until the wall exit completes
    bool endClimbTriggered = false; // a climb-over is scheduled
    bool jumpInput = false;
    bool wallJumpStarted = false;
    bool isMid = false, inPosition = false, islerping = false;

    // ---- the controller's calls -----------------------------------------------------------
    void Init();
    void CheckForClimb();
    void InitForClimb(const fc::RaycastHit& hit);
    // One climbing step of `delta` seconds (the physics step).
    void Tick(float delta);
    // Leaves the wall at once (a rope throw).
    void ExitClimbFromClimb();
    // Clears the climbing pose when a building flight is cut.
    void ExitClimbAnimationWhileFlying();

    // ---- steps of Tick (public for tests) -------------------------------------------------
    void GetAllHits();
    fc::Vec3 CountNormal();
    void HandelRotation(const fc::Vec3& normal, bool headHit);
    void SetClimbExitForHead();
    void JumpUpRoof();

    // ---- delayed-call targets ---------------------------------------------------------------
    void ClimbUpRoof();
    void SetClimbExitAnimation();
    void ExitClimbOnWall();
    void ResetClimbExit();
    void ResetboolFlip();
    void ResetFakeVerticalInp();
    void ResetStopClimb();
    void ResetClimbCheck();
    void SetClimbExitFormJump();
    void SetClimbExitFormJumpSimple();
    void AddWallJumpForce();
    void ExitClimbAnimation();
    void ForceForward();
    void SetMotion();
    void ResetFlySpeed();

    // Creates the probe and pivot children still unset, at the default layout.
    void CreateMissingProbes();

    void onStart() override;
    void onFrame() override;

private:
    fc::Rigidbody* body();
    ThirdPersonController* hero();
    fc::Animator* animator();
    void setBool(const char* name, bool value);
    void setFloat(const char* name, float value);
    void setRootMotion(bool on);
    void setGravity(bool on);
    void setClimbBools(bool on);
    // Off the wall: the flags every exit but the jump-up shares.
    void leaveWall();
    bool probe(const fc::Handle<fc::GameObject>& from, float length, int32_t mask,
               fc::RaycastHit& hit) const;
    bool jumpLatched_ = false;
    uint64_t lastTickFrame_ = 0;
};
