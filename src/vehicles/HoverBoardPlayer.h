#pragma once
// The hover board's rider: jumps onto the board and glides to its standing place, answers
// the steering buttons with its animation and the board's tilt, throws ice along its heading
// and steps off to the exit point before the level brings the hero back.
#include "level/HoverRider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Animator;
class Rigidbody;
} // namespace fc

class HoverBoardPlayer : public fc::Component, public HoverRider {
    FC_COMPONENT(HoverBoardPlayer, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    static constexpr float kJumpDelay = 0.3f;
    static constexpr float kTilt = 15; // degrees of body pitch moving forward or back
    static constexpr float kIceEffectDelay = 0.6f;
    static constexpr float kIceHitDelay = 0.4f; // after the effect shows
    static constexpr float kIceEffectTime = 2;
    static constexpr float kThrowTime = 1.2f; // real seconds
    static constexpr float kIceRayHeight = 0.8f;
    static constexpr float kIceRayLength = 50;

    static HoverBoardPlayer* Instance() { return instance_.get(); }

    ObjectRef HoverBody;
    ObjectRef PlayerStandingPositionOnHoverBoard;
    ObjectRef PlayerExitPosition;
    ObjectRef PlayerExitPositionTemp;
    ObjectRef HoverControls;
    ObjectRef PlayerControls;
    ObjectRef Trails;
    ObjectRef Effect;
    float HoverBodyRotationSpeed = 4;
    fc::Handle<fc::Animator> PlayerAnimator;
    fc::Handle<fc::Rigidbody> HoverBoardRigidbody;
    bool IsDriveButtonClick = false;
    bool IsInDrivingPosition = false;
    bool IsJump = false;
    bool IsExit = false;
    bool CanThrowIce = false;
    ObjectRef hovericon;

    void DriveHoverBoard();
    void ExitHoverBoard();
    void Idle();
    void ForwardMove();
    void BackMove();
    void LeftMove();
    void RightMove();
    void ThrowIce();
    // Delayed calls.
    void StartJump();
    void StartExit();
    void ShowIceEffect();
    void HitRaycast();
    void DisableIceEffect();

    void Mount() override { DriveHoverBoard(); }
    void Dismount() override { ExitHoverBoard(); }

    void onCreate() override;
    void onEnable() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    enum class Move { Idle, Forward, Back, Left, Right };
    void steer(Move move);
    void snapRider();
    static fc::Handle<HoverBoardPlayer> instance_;
    float pitch_ = 0; // the body's target pitch, eased toward each frame while riding
};
