#pragma once
// An anti-roll bar between two wheels of a car: pushes the more compressed side up and the
// other down, so a traffic car leans less in turns and is harder to tip. Switched off for
// the front pair when the hero takes the car over.
#include "platform/core/Component.h"

namespace fc {

class WheelCollider;

class TrafficAntiRollBar : public Component {
    FC_COMPONENT(TrafficAntiRollBar, fc::Component)
public:
    Handle<WheelCollider> wheelLeft, wheelRight;
    float antiRoll = 6000; // newtons per full difference of suspension travel

    // 0 (fully compressed) .. 1 (hanging free) of a wheel's suspension.
    static float travel(const WheelCollider& wheel);
    void onPhysicsStep() override;
};

} // namespace fc
