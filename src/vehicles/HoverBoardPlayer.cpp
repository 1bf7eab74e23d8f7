/*
 * Runs a hover board rider: boarding, steering, throwing ice and leaving. Boarding and leaving
 * each start an animation, wait, then raise a flag (IsJump or IsExit) that makes onPhysicsStep
 * glide the rider to its target. IsInDrivingPosition marks the ride itself: it stops the glide
 * code and lets onFrame tilt the board. ThrowIce lowers it for the length of the throw, while
 * delayed calls show the effect, cast the ray and make the next throw possible.
 */
#include "vehicles/HoverBoardPlayer.h"

#include "level/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/HoverRiding.h"
#include "world/BigSignboardsIce.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/PropsIce.h"

#include <algorithm>
#include <array>

fc::Handle<HoverBoardPlayer> HoverBoardPlayer::instance_;

void HoverBoardPlayer::describe(fc::ClassBuilder<HoverBoardPlayer>& c) {
    using T = HoverBoardPlayer;
    c.field("HoverBody", &T::HoverBody);
    c.field("PlayerStandingPositionOnHoverBoard", &T::PlayerStandingPositionOnHoverBoard);
    c.field("PlayerExitPosition", &T::PlayerExitPosition);
    c.field("PlayerExitPositionTemp", &T::PlayerExitPositionTemp);
    c.field("HoverControls", &T::HoverControls);
    c.field("PlayerControls", &T::PlayerControls);
    c.field("Trails", &T::Trails);
    c.field("Effect", &T::Effect);
    c.field("HoverBodyRotationSpeed", &T::HoverBodyRotationSpeed);
    c.field("PlayerAnimator", &T::PlayerAnimator);
    c.field("HoverBoardRigidbody", &T::HoverBoardRigidbody);
    c.field("IsDriveButtonClick", &T::IsDriveButtonClick);
    c.field("IsInDrivingPosition", &T::IsInDrivingPosition);
    c.field("IsJump", &T::IsJump);
    c.field("IsExit", &T::IsExit);
    c.field("CanThrowIce", &T::CanThrowIce);
    c.field("hovericon", &T::hovericon);
    // Several of these names are also passed as strings to invoke, so renaming one means changing
    // both places.
    c.op("DriveHoverBoard", &T::DriveHoverBoard);
    c.op("ExitHoverBoard", &T::ExitHoverBoard);
    c.op("Idle", &T::Idle);
    c.op("ForwardMove", &T::ForwardMove);
    c.op("BackMove", &T::BackMove);
    c.op("LeftMove", &T::LeftMove);
    c.op("RightMove", &T::RightMove);
    c.op("ThrowIce", &T::ThrowIce);
    c.op("StartJump", &T::StartJump);
    c.op("StartExit", &T::StartExit);
    c.op("ShowIceEffect", &T::ShowIceEffect);
    c.op("HitRaycast", &T::HitRaycast);
    c.op("DisableIceEffect", &T::DisableIceEffect);
}

void HoverBoardPlayer::onCreate() {
    instance_ = handleAs<HoverBoardPlayer>(); // the latest board rider wins
}

void HoverBoardPlayer::onEnable() {
    // Each time the rider is enabled the throw is ready, whatever state it was left in.
    CanThrowIce = true;
}

// ---- boarding and leaving ----------------------------------------------------------------

void HoverBoardPlayer::DriveHoverBoard() {
    hover::show(hovericon, false);
    IsDriveButtonClick = true;
    hover::setBool(PlayerAnimator, "Jump", true);
    if (fc::GameObject* stand = PlayerStandingPositionOnHoverBoard.get())
        transform().setRotation(stand->transform().rotation());
    else
        fc::logError(gameObject().name +
                     ": PlayerStandingPositionOnHoverBoard is missing; the rider stays off");
    // The glide starts after the delay, so the jump animation has begun before the rider moves.
    invoke("StartJump", kJumpDelay);
}

void HoverBoardPlayer::StartJump() {
    // From here onPhysicsStep moves the rider. Parenting to the board body comes at the same time,
    // so the rider follows the board while gliding toward the stand point.
    IsJump = true;
    if (fc::GameObject* body = HoverBody.get())
        transform().setParent(&body->transform());
    else
        fc::logError(gameObject().name + ": HoverBody is missing; the rider rides unparented");
}

void HoverBoardPlayer::ExitHoverBoard() {
    hover::show(hovericon, true);
    // The board is frozen and its controls are cut before the rider is detached, so it stays put
    // while the rider steps off; onPhysicsStep releases it at the end.
    hover::setKinematic(HoverBoardRigidbody, true);
    hover::setDriven(HoverBoardRigidbody, false);
    // The glide uses this copy, so the target is the one that was set when leaving began.
    PlayerExitPositionTemp = PlayerExitPosition;
    // Must be false for the exit glide, because onPhysicsStep returns at once while it is true.
    IsInDrivingPosition = false;
    transform().setParent(nullptr);
    hover::setBool(PlayerAnimator, "Exit", true);
    invoke("StartExit", kJumpDelay);
}

void HoverBoardPlayer::StartExit() {
    IsExit = true;
}

void HoverBoardPlayer::onPhysicsStep() {
    if (IsInDrivingPosition) return;
    const float dt = time().deltaTime;
    if (IsJump) {
        fc::GameObject* stand = PlayerStandingPositionOnHoverBoard.get();
        // stepToward moves the rider a little each step and returns true on arrival, so the block
        // below runs once, at the end of the glide. Without a stand point the rider never reaches
        // the driving state.
        if (stand && hover::stepToward(transform(), stand->transform().position(), dt)) {
            IsInDrivingPosition = true;
            IsJump = false;
            hover::showControls(HoverControls, true);
            hover::setDriven(HoverBoardRigidbody, true);
            fc::logInfo("JumpFalse");
        }
    }
    if (IsExit) {
        fc::GameObject* out = PlayerExitPositionTemp.get();
        // A missing exit point does not trap the rider: the error is logged and the exit is
        // completed on the spot. With a point, the steps before arrival return early.
        if (!out) {
            fc::logError(gameObject().name +
                         ": PlayerExitPosition is missing; the rider steps off here");
        } else if (!hover::stepToward(transform(), out->transform().position(), dt)) {
            return;
        }
        // Cleared first, so the closing steps run once for each exit.
        IsExit = false;
        hover::setKinematic(HoverBoardRigidbody, false);
        hover::showControls(HoverControls, false);
        hover::setBool(PlayerAnimator, "Exit", false);
        hover::setBool(PlayerAnimator, "Jump", false);
        if (LevelManager* lm = hover::level(gameObject()))
            lm->SetIceHeroPlayerOnExitFromHoverBoard();
        hover::showControls(PlayerControls, true);
        fc::logInfo("Exit");
    }
}

// ---- steering ----------------------------------------------------------------------------

void HoverBoardPlayer::onFrame() {
    if (!IsInDrivingPosition) return;
    if (fc::GameObject* body = HoverBody.get()) {
        fc::Transform& t = body->transform();
        // Turns the body by a share of the angle still left, which gives a fast start and a soft
        // end. With a speed of 5 and a frame of 0.02 s the share is 0.1; the clamp stops a long
        // frame from turning past the target.
        const float k = std::clamp(time().deltaTime * HoverBodyRotationSpeed, 0.0f, 1.0f);
        t.setLocalRotation(glm::slerp(t.localRotation(), fc::fromEuler({pitch_, 0, 0}), k));
    }
}

void HoverBoardPlayer::snapRider() {
    hover::snapTo(transform(), PlayerStandingPositionOnHoverBoard, gameObject(),
                  "PlayerStandingPositionOnHoverBoard");
}

void HoverBoardPlayer::steer(Move move) {
    static constexpr std::array<const char*, 4> kFlags{"HoverForward", "HoverBack", "HoverLeft",
                                                       "HoverRight"};
    // Flag i is on when the number of the move is i + 1, so kFlags has to keep the order of Move.
    // A move numbered 3 turns HoverLeft on and the other three off.
    for (size_t i = 0; i < kFlags.size(); ++i)
        hover::setBool(PlayerAnimator, kFlags[i],
                       static_cast<int>(move) == static_cast<int>(i) + 1);
    // Left and right do not touch pitch_, so a rider who goes from forward to left keeps the
    // forward tilt until the next idle, forward or back.
    if (move == Move::Idle) pitch_ = 0;
    if (move == Move::Forward) pitch_ = kTilt;
    if (move == Move::Back) pitch_ = -kTilt;
    onFrame(); // this frame's share of the tilt; the frames after keep easing
    // Comes after the tilt, so a stand point that moves with the body is read in its new pose.
    snapRider();
    hover::show(Trails, move != Move::Back);
}

void HoverBoardPlayer::Idle() {
    steer(Move::Idle);
}
void HoverBoardPlayer::ForwardMove() {
    steer(Move::Forward);
}
void HoverBoardPlayer::BackMove() {
    steer(Move::Back);
}
void HoverBoardPlayer::LeftMove() {
    steer(Move::Left);
}
void HoverBoardPlayer::RightMove() {
    steer(Move::Right);
}

// ---- ice throw ---------------------------------------------------------------------------

void HoverBoardPlayer::ThrowIce() {
    // Further presses are ignored until DisableIceEffect sets the flag again, which is later than
    // the start of the effect by kIceEffectTime.
    if (!CanThrowIce) return;
    CanThrowIce = false;
    // Stops the tilt in onFrame while the throw plays; the sequence below turns it back on.
    IsInDrivingPosition = false;
    // The steering flags are cleared so that no lean competes with the throw animation.
    for (const char* flag : {"HoverForward", "HoverBack", "HoverLeft", "HoverRight"})
        hover::setBool(PlayerAnimator, flag, false);
    hover::setBool(PlayerAnimator, "ThrowIce", true);
    snapRider();
    invoke("ShowIceEffect", kIceEffectDelay);
    // This wait runs in real time and decides when steering resumes. It is separate from the
    // delayed calls that handle the effect and the hit.
    startSequence([](HoverBoardPlayer* self) -> fc::Sequence {
        co_await fc::WaitRealSeconds{kThrowTime};
        hover::setBool(self->PlayerAnimator, "ThrowIce", false);
        self->snapRider();
        self->IsInDrivingPosition = true;
    }(this));
}

void HoverBoardPlayer::ShowIceEffect() {
    hover::show(Effect, true);
    // Both delays count from the moment the effect appears, not from each other, so the hit and
    // the end of the effect can be tuned separately.
    invoke("HitRaycast", kIceHitDelay);
    invoke("DisableIceEffect", kIceEffectTime);
}

namespace {
// Gives each ice type a function of the same shape, returning the common base or null, so that the
// table below can hold them side by side.
template <class Ice>
IceFreeze* iceOn(fc::GameObject& o) {
    return o.getComponent<Ice>();
}
struct IceByTag {
    const char* tag;
    IceFreeze* (*find)(fc::GameObject&);
};
constexpr std::array<IceByTag, 4> kIceByTag{{{"Enemy", iceOn<CharacterIce>},
                                             {"Props", iceOn<PropsIce>},
                                             {"BigBoards", iceOn<BigSignboardsIce>},
                                             {"Car", iceOn<CarIce>}}};

void freezeHit(fc::GameObject& hit) {
    // The first matching tag decides. An object with that tag but without its ice component is
    // left alone, and so is one whose tag is not in the table.
    for (const IceByTag& k : kIceByTag) {
        if (!hit.compareTag(k.tag)) continue;
        if (IceFreeze* ice = k.find(hit)) ice->FreezeThis();
        return;
    }
}
} // namespace

void HoverBoardPlayer::HitRaycast() {
    // The ray starts above the rider's origin by kIceRayHeight and follows the rider's facing.
    const fc::Vec3 from = transform().position() + fc::Vec3(0, kIceRayHeight, 0);
    fc::PhysicsWorld& physics = engine().service<fc::PhysicsWorld>();
    fc::RaycastHit hit;
    // The board's own body is skipped when it is known, since the rider stands on it and it could
    // block the ray. Trigger volumes are ignored, so the ray passes through zones and stops at
    // solid colliders.
    const bool got =
        HoverBoardRigidbody
            ? physics.raycastIgnoring(*HoverBoardRigidbody, from, transform().forward(), hit,
                                      kIceRayLength, fc::kAllLayers, fc::QueryTriggers::Ignore)
            : physics.raycast(from, transform().forward(), hit, kIceRayLength, fc::kAllLayers,
                              fc::QueryTriggers::Ignore);
    if (got) {
        // A hit on a part of a body counts for the body's object.
        fc::GameObject* o = hit.rigidbody ? &hit.rigidbody->gameObject() : hit.gameObject;
        if (hit.gameObject) freezeHit(*hit.gameObject);
        // When the part that was hit and the body's object are the same, the second call is
        // skipped, so one hit does not freeze it twice. When they differ, both are tried, because
        // the tag may be on either.
        if (o && o != hit.gameObject) freezeHit(*o);
    }
    snapRider();
}

void HoverBoardPlayer::DisableIceEffect() {
    hover::show(Effect, false);
    // Ends the cycle begun in ThrowIce and allows the next throw.
    CanThrowIce = true;
}
