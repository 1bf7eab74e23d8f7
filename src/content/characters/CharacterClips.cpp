/*
 * Gathers the clips of four pose groups into one list and hands them to an engine's animation
 * library. The work sits in a service's constructor, so asking for the service is what adds them.
 */
#include "content/characters/CharacterClips.h"

#include "content/characters/ClipPoses.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/core/Engine.h"

namespace fc {

std::vector<AnimationClip> makeCharacterClips() {
    std::vector<AnimationClip> clips;
    addLocomotionClips(clips);
    addCombatClips(clips);
    addActionClips(clips);
    addPeopleClips(clips);
    return clips;
}

CharacterAnimations::CharacterAnimations(Engine& engine) {
    AnimLibrary& library = AnimLibrary::of(engine);
    // The temporary list lives until the loop ends, so its clips can be moved out one by one.
    for (AnimationClip& c : makeCharacterClips()) {
        library.addClip(std::move(c));
        ++count_;
    }
}

void addCharacterClips(Engine& engine) {
    engine.service<CharacterAnimations>();
}

} // namespace fc
