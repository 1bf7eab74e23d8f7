#pragma once
// The mission hover car's rider: gets in at the car's door, is driving 2 s later, fires the
// snow beam, and on leaving waits for the door (2 s) and walks to it before the level brings
// the hero back. It takes the car's parts from the car's HoverCar when the hero reaches it.
#include "level/HoverRider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Animator;
class Rigidbody;
} // namespace fc

class HoverCarPlayer : public fc::Component, public HoverRider {
    FC_COMPONENT(HoverCarPlayer, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    static constexpr float kDoorTime = 2;

    static HoverCarPlayer* Instance() { return instance_.get(); }

    ObjectRef HoverBody;
    ObjectRef PlayerGetInCarPosition;
    ObjectRef PlayerDrivingPositionOnCar;
    fc::Handle<fc::Rigidbody> HoverCarRigidBody;
    ObjectRef HoverControls;
    ObjectRef PlayerControls;
    ObjectRef SnowBeam;
    ObjectRef Trails;
    fc::Handle<fc::Animator> PlayerAnimator;
    fc::Handle<fc::Animator> HoverCarAnimator;
    bool IsExitButtonClick = false;
    ObjectRef hovericon;

    void DriveHoverCar();
    void GetOutFromCar();
    void FireSnowBeam();
    void StopSnowBeam();
    // Delayed calls.
    void StartDriving();
    void MoveToDoorPosition();

    void Mount() override { DriveHoverCar(); }
    void Dismount() override { GetOutFromCar(); }
    void TakeHoverCar(fc::GameObject& car) override;

    void onCreate() override;
    void onFrame() override;

private:
    static fc::Handle<HoverCarPlayer> instance_;
};
