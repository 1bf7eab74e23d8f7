#pragma once
// A mixer snapshot named in a scene ("allPauseSnap": "AllPause"); TransitionTo moves the
// running engine's mixer to it.
#include "platform/core/Reflection.h"

#include <string>

namespace fc {

struct AudioMixerSnapshot {
    std::string name;

    // Moves the groups the snapshot names to its volumes over `seconds` of real time, so
    // fades finish while the game is paused. An unknown or empty snapshot is logged.
    void TransitionTo(float seconds) const;
};

template <>
struct Codec<AudioMixerSnapshot> {
    static std::string type() { return "mixerSnapshot"; }
    static json save(const AudioMixerSnapshot& s) { return s.name; }
    static void load(AudioMixerSnapshot& s, const json& j, const LoadContext& c,
                     const std::string& p) {
        if (j.is_null())
            s.name.clear();
        else if (j.is_string())
            s.name = j.get<std::string>();
        else
            c.error(p, "expected a mixer snapshot name");
    }
};

} // namespace fc
