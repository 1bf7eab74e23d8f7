/*
 * Passes this component's destruction on to the sound manager, unless that is itself being
 * destroyed.
 */
#include "audio/SoundSceneWatch.h"

#include "audio/SoundManager.h"

void SoundSceneWatch::describe(fc::ClassBuilder<SoundSceneWatch>&) {}

void SoundSceneWatch::onDestroy() {
    if (SoundManager* m = manager.get(); m && !m->isBeingDestroyed()) m->OnSceneEnding();
}
