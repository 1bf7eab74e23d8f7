#pragma once
// The rear suspension's look: the swing arm follows how far the rear wheel's spring is
// pressed in, so bumps show on the frame.
#include "platform/core/Component.h"

namespace fc {

class WheelCollider;

class BicycleSuspension : public Component {
    FC_COMPONENT(BicycleSuspension, fc::Component)
public:
    Handle<WheelCollider> rearWheel;
    Handle<GameObject> swingArm; // turned about its local x axis
    float maxAngle = 12;         // degrees at full compression
    float compression = 0;       // 0 hanging free .. 1 fully pressed

    void onFrame() override;
};

} // namespace fc
