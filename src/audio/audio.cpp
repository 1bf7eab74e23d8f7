/*
 * Registers SoundManager, the one component class this function hands to the engine.
 */
#include "audio/audio.h"

#include "audio/SoundManager.h"
#include "platform/core/Reflection.h"

void registerSoundClasses() {
    fc::registerClass<SoundManager>();
}
