#pragma once
// The dialogue voices: one clip a line, a babble of formant syllables lasting as long as the
// line takes to type (0.022 s a letter), word by word, in a low voice (the hero) or a high
// one (the friend). Clip ids are `Voice<Dialogue><line>`; the recipe's seed picks the line.
#include "content/audio/Synth.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace synth {

constexpr uint32_t kVoiceSeed = 1000; // seed of line 0 of the table below
constexpr float kVoiceLetterSeconds = 0.022f;

struct VoiceLine {
    const char* id;
    const char* text; // the line as typed, so the babble keeps its words' rhythm
    bool low;         // the hero's voice
};

std::span<const VoiceLine> voiceLines();
// Letters of a UTF-8 line (a typographic apostrophe is one).
size_t letterCount(std::string_view text);
// The clip of line `seed - kVoiceSeed`.
Buffer voiceLine(uint32_t seed);

} // namespace synth
