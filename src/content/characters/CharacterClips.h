#pragma once
// The procedural clips every character controller plays (assets/anim/*.json name them).
// They live in the engine's animation library: the first character built in an engine
// adds them, and the app may add them up front with addCharacterClips.
#include "platform/anim/AnimationClip.h"

#include <vector>

namespace fc {

class Engine;

// Every clip, deterministic: the same clips on every call.
std::vector<AnimationClip> makeCharacterClips();

// An engine service whose construction adds the clips to that engine's AnimLibrary.
class CharacterAnimations {
public:
    explicit CharacterAnimations(Engine& engine);
    size_t clipCount() const { return count_; }

private:
    size_t count_ = 0;
};

// Adds the clips to the engine's library once.
void addCharacterClips(Engine& engine);

} // namespace fc
