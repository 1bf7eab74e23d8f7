/*
 * Registers the listener with the audio system while it is enabled and withdraws it on disable, if
 * a system is still found.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace fc {

void AudioListener::describe(ClassBuilder<AudioListener>&) {}

void AudioListener::onEnable() {
    engine().service<AudioSystem>().addListener(*this);
}

void AudioListener::onDisable() {
    if (auto* audio = engine().findService<AudioSystem>()) audio->removeListener(*this);
}

} // namespace fc
