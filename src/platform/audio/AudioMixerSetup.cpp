/*
 * Copies mixer groups and snapshots from scene fields into the engine's mixer when the component
 * is created.
 */
#include "platform/audio/AudioMixerSetup.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace fc {

void AudioMixerSetup::describe(ClassBuilder<AudioMixerSetup>& c) {
    c.field("groups", &AudioMixerSetup::groups);
    c.field("snapshots", &AudioMixerSetup::snapshots);
    c.field("startSnapshot", &AudioMixerSetup::startSnapshot);
}

void AudioMixerSetup::onCreate() {
    AudioMixer& mixer = engine().service<AudioSystem>().mixer();
    // Groups are added in list order, so a parent must come before its children.
    for (const auto& g : groups)
        if (mixer.findGroup(g.name) < 0) mixer.addGroup(g.name, g.parent, g.volumeDb);
    for (const auto& s : snapshots) {
        std::vector<AudioMixer::GroupVolume> volumes;
        for (const auto& v : s.volumes)
            volumes.push_back({v.group, v.volumeDb});
        mixer.addSnapshot(s.name, std::move(volumes));
    }
    // Comes last, since the snapshot and the groups it names must be in the mixer by now.
    if (!startSnapshot.empty()) mixer.transitionTo(startSnapshot, 0);
}

} // namespace fc
