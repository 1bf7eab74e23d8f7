/*
 * Registers the source, listener and mixer set-up classes through registerClass, in one call.
 */
#include "platform/audio/audio.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerSetup.h"
#include "platform/audio/AudioSource.h"

namespace fc {

void registerAudioClasses() {
    registerClass<AudioSource>();
    registerClass<AudioListener>();
    registerClass<AudioMixerSetup>();
}

} // namespace fc
