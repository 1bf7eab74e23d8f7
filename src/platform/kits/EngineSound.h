#pragma once
// An engine's loop on its vehicle: playing while this component is on, its pitch rising with
// the speed of the rigid body above it, 1 at rest up to `maxPitch`.
#include "platform/core/Component.h"

namespace fc {

class AudioSource;

class EngineSound : public Component {
    FC_COMPONENT(EngineSound, fc::Component)
public:
    Handle<AudioSource> source; // the engine loop; the one on this object when empty
    float topSpeed = 25;        // metres a second at which the pitch reaches `maxPitch`
    float maxPitch = 2;
    float pitch = 1;

    // 1 + speed / topSpeed, at most `maxPitch`; 1 with no top speed.
    float PitchFor(float speed) const;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    AudioSource* audio();
};

} // namespace fc
