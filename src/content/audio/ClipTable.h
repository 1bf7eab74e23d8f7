#pragma once
// Every clip the game plays, by id: the recipe that makes it, its seed and whether it
// loops. Ids of the sound manager's clips are its field names; others name their role.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace synth {

using Recipe = std::vector<float> (*)(uint32_t seed);

struct ClipRecipe {
    const char* id;
    Recipe make;
    uint32_t seed;
    bool loop; // made to repeat without a seam (no silence at its ends)
};

std::span<const ClipRecipe> clipRecipes();
const ClipRecipe* findClipRecipe(std::string_view id);
// Runs a recipe into a mono clip named after its id.
fc::AudioClipPtr makeClip(const ClipRecipe& recipe);
// Makes every id known to the clip library; clips are synthesised on first use.
void registerClipRecipes();

} // namespace synth
