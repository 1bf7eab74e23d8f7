/*
 * Keeps an engine loop playing while the component is enabled and bends its pitch every frame from
 * the speed of the rigid body on this object or above it. Enabling and disabling start and stop
 * the source, and the frame update only retunes it.
 */
#include "platform/kits/EngineSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace fc {

void EngineSound::describe(ClassBuilder<EngineSound>& c) {
    using T = EngineSound;
    c.field("source", &T::source);
    c.field("topSpeed", &T::topSpeed);
    c.field("maxPitch", &T::maxPitch);
    c.field("pitch", &T::pitch);
}

AudioSource* EngineSound::audio() {
    // Looked up again on each call until a source is found, then kept in the handle.
    if (!source)
        if (auto* s = gameObject().getComponent<AudioSource>()) source = s->handleAs<AudioSource>();
    return source.get();
}

float EngineSound::PitchFor(float speed) const {
    if (topSpeed <= 0) return 1;
    // With topSpeed 25 and maxPitch 2, 10 m/s gives 1.4; reversing counts the same as going
    // forward.
    return std::min(maxPitch, 1 + std::abs(speed) / topSpeed);
}

void EngineSound::onEnable() {
    if (AudioSource* s = audio(); s && !s->isPlaying()) s->play();
}

void EngineSound::onDisable() {
    if (AudioSource* s = audio()) s->stop();
}

void EngineSound::onFrame() {
    const Rigidbody* b = gameObject().getComponentInParent<Rigidbody>();
    pitch = PitchFor(b ? b->speed() : 0.0f);
    if (AudioSource* s = audio()) s->pitch = pitch;
}

} // namespace fc
