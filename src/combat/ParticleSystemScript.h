#pragma once
// A punch effect: a particle effect that moves to the blow, plays, and fades its colours
// from opaque to clear over the particles' start lifetime (exponential ease-in). The
// particle system's colours stand for the renderer's material.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {
class ParticleSystem;
}

class ParticleSystemScript : public fc::Component {
    FC_COMPONENT(ParticleSystemScript, fc::Component)
public:
    fc::Handle<fc::ParticleSystem> particle;
    float alpha = 1;   // the material's alpha now
    int32_t plays = 0; // times played (what a watch counts)

    void PlayAt(const fc::Vec3& position);
    void Play();

    void onStart() override;
    void onFrame() override;

private:
    void keep();
    void applyAlpha();
    bool kept_ = false;
    fc::Color startColor_, endColor_;
    float fadeElapsed_ = 0, fadeLength_ = 0;
    bool fading_ = false;
};
