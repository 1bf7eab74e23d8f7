#pragma once
// Music loops: whole bars at a fixed tempo, with every note's tail wrapped round to the
// start, so each loop repeats without a seam.
#include "content/audio/Synth.h"

#include <cstdint>

namespace synth {

Buffer menuLoop(uint32_t seed);     // calm chords and a plucked arpeggio
Buffer gameplayLoop(uint32_t seed); // a driving beat
Buffer dialogueLoop(uint32_t seed); // a soft bed under spoken lines
Buffer actionLoop(uint32_t seed);   // a tense bed for action cut scenes

} // namespace synth
