#pragma once
// A keyframed clip: local rotations and positions of named bones over time, plus events
// that name operations at normalised times. Clips are data (assets/anim/clips/*.json) or
// built in code by the content layer.
#include "platform/core/Reflection.h"
#include "platform/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace fc {

struct AnimationEvent {
    float time = 0;       // normalised, 0..1
    std::string function; // operation name, matched exactly
    OpArg arg;            // none, int, float or string
};

struct AnimationTrack {
    // Bone name: a humanoid bone name ("LeftHand") or a descendant object's name; the empty
    // name is the animator's own object and carries root motion.
    std::string bone;
    std::vector<std::pair<float, Vec3>> positions; // (seconds, local position), sorted
    std::vector<std::pair<float, Quat>> rotations; // (seconds, local rotation), sorted
};

struct AnimationClip {
    std::string name;
    float length = 1; // seconds, > 0
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time

    // The track of `bone`, or null.
    const AnimationTrack* track(const std::string& bone) const;
    // Reads {"name","length","loop","tracks":[{"bone","position":[[t,x,y,z]...],
    // "rotation":[[t,ex,ey,ez]...]}],"events":[{"time","function","arg"}]}. Rotations are
    // Euler degrees. Problems go to `errors`; bad entries are skipped.
    static AnimationClip fromJson(const json& j, std::vector<std::string>& errors);
};

std::optional<Vec3> samplePosition(const AnimationTrack& t, float seconds);
std::optional<Quat> sampleRotation(const AnimationTrack& t, float seconds);

} // namespace fc
