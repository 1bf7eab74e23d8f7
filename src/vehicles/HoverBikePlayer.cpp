/*
 * Takes a rider onto a hover bike, through the ride and off again. DriveHoverBike places the rider
 * at the get-on point and schedules StartDriving, which fixes the rider to the seat and hands over
 * the bike. ExitHoverBike takes the bike back at once, then waits for the exit animation before
 * the level restores the hero. The steering calls in between only change animation flags and put
 * the rider back on the seat.
 */
#include "vehicles/HoverBikePlayer.h"

#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "vehicles/HoverRiding.h"

fc::Handle<HoverBikePlayer> HoverBikePlayer::instance_;

void HoverBikePlayer::describe(fc::ClassBuilder<HoverBikePlayer>& c) {
    using T = HoverBikePlayer;
    c.field("HoverBody", &T::HoverBody);
    c.field("PlayerSittingPositionOnHoverBike", &T::PlayerSittingPositionOnHoverBike);
    c.field("PlayerGetOnBikePosition", &T::PlayerGetOnBikePosition);
    c.field("PlayerExitPosition", &T::PlayerExitPosition);
    c.field("HoverControls", &T::HoverControls);
    c.field("PlayerControls", &T::PlayerControls);
    c.field("SnowBeam", &T::SnowBeam);
    c.field("PlayerAnimator", &T::PlayerAnimator);
    c.field("HoverBikeRigidbody", &T::HoverBikeRigidbody);
    c.field("IsInDrivingPosition", &T::IsInDrivingPosition);
    c.field("CanThrowIce", &T::CanThrowIce);
    c.field("hovericon", &T::hovericon);
    c.op("DriveHoverBike", &T::DriveHoverBike);
    c.op("ExitHoverBike", &T::ExitHoverBike);
    c.op("Idle", &T::Idle);
    c.op("LeftMove", &T::LeftMove);
    c.op("RightMove", &T::RightMove);
    c.op("FireSnowBeam", &T::FireSnowBeam);
    c.op("StopSnowBeam", &T::StopSnowBeam);
    c.op("StartDriving", &T::StartDriving);
}

void HoverBikePlayer::onCreate() {
    // A rider created later replaces the earlier one as the shared instance.
    instance_ = handleAs<HoverBikePlayer>();
}

void HoverBikePlayer::DriveHoverBike() {
    hover::show(hovericon, false);
    // The bike is held kinematic while the rider climbs on; StartDriving releases it once the
    // rider is seated.
    hover::setKinematic(HoverBikeRigidbody, true);
    hover::setBool(PlayerAnimator, "Jump", true);
    hover::snapTo(transform(), PlayerGetOnBikePosition, gameObject(), "PlayerGetOnBikePosition");
    // The string has to match the op name in describe.
    invoke("StartDriving", kBoardTime);
}

void HoverBikePlayer::StartDriving() {
    fc::GameObject* seat = PlayerSittingPositionOnHoverBike.get();
    if (!seat) {
        fc::logError(gameObject().name +
                     ": PlayerSittingPositionOnHoverBike is missing; the rider cannot sit");
        return;
    }
    // The local pose is zeroed after parenting, so the rider sits exactly on the seat point and
    // moves with it. Quat(1, 0, 0, 0) has w first and means no rotation.
    transform().setParent(&seat->transform(), false);
    transform().setLocalPosition(fc::Vec3(0));
    transform().setLocalRotation(fc::Quat(1, 0, 0, 0));
    hover::showControls(HoverControls, true);
    IsInDrivingPosition = true;
    hover::setKinematic(HoverBikeRigidbody, false);
    hover::setDriven(HoverBikeRigidbody, true);
}

void HoverBikePlayer::lean(bool left, bool right) {
    // Both flags are written each time, so going straight from left to right cannot leave the two
    // on together.
    hover::setBool(PlayerAnimator, "HoverLeft", left);
    hover::setBool(PlayerAnimator, "HoverRight", right);
    // The rider is put back on the seat's world pose with each steering call, which removes any
    // drift from it.
    if (fc::GameObject* seat = PlayerSittingPositionOnHoverBike.get())
        transform().setPositionAndRotation(seat->transform().position(),
                                           seat->transform().rotation());
}

void HoverBikePlayer::Idle() {
    lean(false, false);
}
void HoverBikePlayer::LeftMove() {
    lean(true, false);
}
void HoverBikePlayer::RightMove() {
    lean(false, true);
}
void HoverBikePlayer::FireSnowBeam() {
    hover::show(SnowBeam, true);
}
void HoverBikePlayer::StopSnowBeam() {
    hover::show(SnowBeam, false);
}

void HoverBikePlayer::ExitHoverBike() {
    hover::show(hovericon, true);
    IsInDrivingPosition = false;
    hover::setDriven(HoverBikeRigidbody, false);
    hover::showControls(HoverControls, false);
    // The beam is switched off here because the rider may leave while still firing.
    hover::show(SnowBeam, false);
    if (fc::GameObject* out = PlayerExitPosition.get()) {
        transform().setParent(&out->transform());
        // Only the height is reset, to the level of the exit point: a local position of (0.4, 0.9,
        // -1) becomes (0.4, 0, -1), so the rider steps off beside the bike and not onto the point
        // itself.
        fc::Vec3 p = transform().localPosition();
        p.y = 0;
        transform().setLocalPosition(p);
    } else {
        fc::logError(gameObject().name +
                     ": PlayerExitPosition is missing; the rider steps off here");
    }
    hover::setBool(PlayerAnimator, "Exit", true);
    // The rider is passed as a parameter and not captured: a coroutine copies its parameters,
    // while captures would vanish with the temporary lambda at the first wait. Real seconds keep
    // the exit going even when game time is slowed or stopped.
    startSequence([](HoverBikePlayer* self) -> fc::Sequence {
        co_await fc::WaitRealSeconds{kExitTime};
        // Both flags are cleared before the hero returns, so the next boarding can raise them
        // afresh.
        hover::setBool(self->PlayerAnimator, "Exit", false);
        hover::setBool(self->PlayerAnimator, "Jump", false);
        hover::showControls(self->PlayerControls, true);
        // Last: bringing the hero back hides this rider, which stops this sequence.
        if (LevelManager* lm = hover::level(self->gameObject()))
            lm->SetIceHeroPlayerOnExitFromHoverBike();
    }(this));
}
