#pragma once
// A mixer group named in a scene ("effectGroup": "Effects"); the name is looked up in the
// running engine's mixer when used, so the group may be set up after the reference is read.
#include "platform/core/Reflection.h"

#include <string>

namespace fc {

struct AudioMixerGroup {
    std::string name; // empty: Master

    // Volume of this group in the running engine's mixer (logged when there is none).
    bool setVolumeDb(float db) const;
    bool setVolume(float linear) const;
    float volumeDb() const;
};

template <>
struct Codec<AudioMixerGroup> {
    static std::string type() { return "mixerGroup"; }
    static json save(const AudioMixerGroup& g) { return g.name; }
    static void load(AudioMixerGroup& g, const json& j, const LoadContext& c,
                     const std::string& p) {
        if (j.is_null())
            g.name.clear();
        else if (j.is_string())
            g.name = j.get<std::string>();
        else
            c.error(p, "expected a mixer group name");
    }
};

} // namespace fc
