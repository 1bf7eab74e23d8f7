#pragma once
// The bicycle's sounds: the rolling loop, louder and higher with speed, and a skid while the
// rider brakes at speed.
#include "platform/core/Component.h"

namespace fc {

class AudioSource;
class BicycleRider;

class BicycleSounds : public Component {
    FC_COMPONENT(BicycleSounds, fc::Component)
public:
    Handle<BicycleRider> rider;
    Handle<AudioSource> rollSound, skidSound;
    float fullSpeed = 9;    // metres a second at which the roll is loudest
    float skidAbove = 2.5f; // metres a second: braking faster than this skids

    void onDisable() override;
    void onFrame() override;
};

} // namespace fc
