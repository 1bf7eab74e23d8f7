#pragma once
// On the mission hover car: the parts its rider takes when the hero reaches it, and the
// ramming of the kidnapper car, whose health bar falls by a fifth a hit, smokes below 0.6
// and stops the car once it reads exactly 0.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Animator;
class Image;
} // namespace fc

class HoverCar : public fc::Component {
    FC_COMPONENT(HoverCar, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    static constexpr float kRamDamage = 0.2f;
    static constexpr float kSmokeBelow = 0.6f;

    fc::Handle<fc::Image> KidnapperCarHealth;
    ObjectRef Smoke;
    ObjectRef KidnapperCar;
    ObjectRef PlayerGetInCarPosition;
    ObjectRef PlayerDrivingPositionOnCar;
    ObjectRef snowBeam;
    fc::Handle<fc::Animator> HoverCarAnimator;
    ObjectRef hoverBody;
    ObjectRef carDoorIndicator;
    ObjectRef hovericon;

    // One ram of the object named "KidnapperCar".
    void Ram();
    void onContactEnter(const fc::Contact& contact) override;

private:
    void bust();
};
