#pragma once
// The hover bike's rider: climbs on at the get-on point and sits on the seat a second later,
// leans with the steering buttons, fires the snow beam, and climbs off to the exit point
// before the level brings the hero back (2 s of real time).
#include "level/HoverRider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Animator;
class Rigidbody;
} // namespace fc

class HoverBikePlayer : public fc::Component, public HoverRider {
    FC_COMPONENT(HoverBikePlayer, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    static constexpr float kBoardTime = 1;
    static constexpr float kExitTime = 2; // real seconds

    static HoverBikePlayer* Instance() { return instance_.get(); }

    ObjectRef HoverBody;
    ObjectRef PlayerSittingPositionOnHoverBike;
    ObjectRef PlayerGetOnBikePosition;
    ObjectRef PlayerExitPosition;
    ObjectRef HoverControls;
    ObjectRef PlayerControls;
    ObjectRef SnowBeam;
    fc::Handle<fc::Animator> PlayerAnimator;
    fc::Handle<fc::Rigidbody> HoverBikeRigidbody;
    bool IsInDrivingPosition = false;
    bool CanThrowIce = false;
    ObjectRef hovericon;

    void DriveHoverBike();
    void ExitHoverBike();
    void Idle();
    void LeftMove();
    void RightMove();
    void FireSnowBeam();
    void StopSnowBeam();
    void StartDriving(); // delayed call

    void Mount() override { DriveHoverBike(); }
    void Dismount() override { ExitHoverBike(); }

    void onCreate() override;

private:
    void lean(bool left, bool right);
    static fc::Handle<HoverBikePlayer> instance_;
};
