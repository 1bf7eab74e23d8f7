/*
 * Plays a particle effect and fades its start and end colours through one shared `alpha`. Play
 * restarts the effect and the fade clock, onFrame advances that clock until the fade is complete,
 * and applyAlpha writes the result to the particle system. The original colours are captured once
 * by keep, which has to run before the first applyAlpha.
 */
#include "combat/ParticleSystemScript.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Ease.h"

#include <algorithm>

void ParticleSystemScript::describe(fc::ClassBuilder<ParticleSystemScript>& c) {
    using T = ParticleSystemScript;
    c.field("particle", &T::particle);
    c.field("alpha", &T::alpha);
    c.field("plays", &T::plays);
    c.op("Play", &T::Play);
}

void ParticleSystemScript::onStart() {
    keep();
}

// Before the first frame, or at the first play if that comes sooner.
void ParticleSystemScript::keep() {
    // applyAlpha overwrites the system's colours, so capturing again after a fade would take the
    // faded ones for the originals.
    if (kept_) return;
    kept_ = true;
    if (!particle)
        if (auto* p = gameObject().getComponent<fc::ParticleSystem>())
            particle = p->handleAs<fc::ParticleSystem>();
    if (const fc::ParticleSystem* p = particle.get()) {
        startColor_ = p->startColor;
        endColor_ = p->endColor;
    }
}

void ParticleSystemScript::PlayAt(const fc::Vec3& position) {
    transform().setPosition(position);
    Play();
}

void ParticleSystemScript::Play() {
    keep();
    ++plays;
    fc::ParticleSystem* p = particle.get();
    if (!p) return;
    p->play();
    alpha = 1;
    applyAlpha();
    fadeElapsed_ = 0;
    fadeLength_ = p->startLifetime;
    fading_ = true;
}

void ParticleSystemScript::onFrame() {
    if (!fading_) return;
    fadeElapsed_ += time().deltaTime;
    // With a lifetime of 2 s, 0.5 s elapsed gives t = 0.25. A lifetime of zero gives 1, which ends
    // the fade on its first frame and avoids the division.
    const float t = fadeLength_ > 0 ? std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f) : 1.0f;
    alpha = 1 - fc::evaluate(fc::Ease::InExpo, t);
    if (t >= 1) fading_ = false;
    applyAlpha();
}

void ParticleSystemScript::applyAlpha() {
    fc::ParticleSystem* p = particle.get();
    if (!p) return;
    // Starting from the kept colours stops the factor compounding from frame to frame: a kept
    // alpha of 0.8 at `alpha` 0.5 gives 0.4.
    p->startColor = startColor_;
    p->endColor = endColor_;
    p->startColor.a *= alpha;
    p->endColor.a *= alpha;
}
