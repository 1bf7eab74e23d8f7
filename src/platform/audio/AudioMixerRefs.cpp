// Group and snapshot references act on the mixer of the running engine.
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fc {

namespace {

// Looks up the engine on each call, so a reference stores only a name and acts on whichever engine
// is current. Null, with `what` in the log line, when there is none.
AudioMixer* runningMixer(const std::string& what) {
    Engine* e = Engine::current();
    if (!e) {
        logError("audio mixer: no running engine for " + what);
        return nullptr;
    }
    return &e->service<AudioSystem>().mixer();
}

} // namespace

bool AudioMixerGroup::setVolumeDb(float db) const {
    AudioMixer* m = runningMixer("group '" + name + "'");
    return m && m->setVolumeDb(name, db);
}

bool AudioMixerGroup::setVolume(float linear) const {
    AudioMixer* m = runningMixer("group '" + name + "'");
    return m && m->setVolume(name, linear);
}

float AudioMixerGroup::volumeDb() const {
    AudioMixer* m = runningMixer("group '" + name + "'");
    // Without an engine this reads as silence, the same value the mixer gives for an unknown
    // group.
    return m ? m->volumeDb(name) : AudioMixer::kSilentDb;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    // An empty name means Master for a group but stands for no snapshot, so it is refused before
    // the engine is looked up.
    if (name.empty()) {
        logError("audio mixer: transition to an unset snapshot");
        return;
    }
    if (AudioMixer* m = runningMixer("snapshot '" + name + "'")) m->transitionTo(name, seconds);
}

} // namespace fc
