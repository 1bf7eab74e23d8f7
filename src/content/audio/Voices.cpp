#include "content/audio/Voices.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace synth {

namespace {

// The briefcase dialogue: the hero speaks the even lines. The blast dialogue: the friend
// warns, the hero answers.
constexpr VoiceLine kLines[] = {
    {"VoiceBriefcase0", "Hello Friend, How are You? You seem worried. What happened? ", true},
    {"VoiceBriefcase1",
     "Yes I\u2019m worried, Someone snatch my briefcase which holds important documents. ", false},
    {"VoiceBriefcase2",
     "Don\u2019t worry I will bring it back to you. Tell me about his appearance. ", true},
    {"VoiceBriefcase3", "He looks like a gangster wearing. ", false},
    {"VoiceBriefcase4", "Okay I will find him. ", true},
    {"VoiceBriefcase5",
     "Thank you I\u2019m feeling relaxed now. Just go and bring back that briefcase. ", false},
    {"VoiceBriefcase6", "Okay I\u2019m going wait for me.", true},
    {"VoiceBlast0",
     "Damn The Boss Sent two Van Full of Explosions. We need to stop it as soon as possible.",
     false},
    {"VoiceBlast1", "I am Going to stop the Vans.", true},
};

// Vowel formants (F1, F2), Hz, for an adult voice; the high voice scales them up.
constexpr float kVowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840},
                                {300, 870},  {660, 1720}, {490, 1350}};

// One syllable: a glottal buzz through two formant filters, a soft consonant burst first.
void addSyllable(Buffer& out, float at, float length, float f0, float formantScale,
                 SynthRandom& r) {
    const auto& v = kVowels[r.next() % std::size(kVowels)];
    const float f1 = v[0] * formantScale, f2 = v[1] * formantScale;
    const float glide = 0.85f + 0.3f * r.uniform();
    Buffer buzz = sweep(
        length, [=](float t) { return f0 * (1 + (glide - 1) * t / length); }, Wave::Saw);
    Buffer a = buzz, b = buzz;
    bandpass(
        a, [=](float) { return f1; }, 6);
    bandpass(
        b, [=](float) { return f2; }, 9);
    Buffer voiced = silence(length);
    for (size_t i = 0; i < voiced.size(); ++i)
        voiced[i] = a[i] + 0.6f * b[i];
    shape(voiced, [=](float t) {
        const float x = std::clamp(t / length, 0.0f, 1.0f);
        return std::pow(std::sin(kPi * x), 0.7f);
    });
    mixInto(out, voiced, at, 1.0f);
    if (r.uniform() < 0.6f) { // a consonant in front of most syllables
        Buffer hiss = noise(0.03f, r);
        highpass(hiss, 2500);
        decay(hiss, 0.01f);
        mixInto(out, hiss, at, 0.25f);
    }
}

} // namespace

std::span<const VoiceLine> voiceLines() {
    return kLines;
}

size_t letterCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

Buffer voiceLine(uint32_t seed) {
    const size_t index = seed >= kVoiceSeed ? seed - kVoiceSeed : std::size(kLines);
    if (index >= std::size(kLines)) return silence(0.1f);
    const VoiceLine& line = kLines[index];
    const float seconds = static_cast<float>(letterCount(line.text)) * kVoiceLetterSeconds;
    Buffer out = silence(seconds + 0.1f);
    SynthRandom r(seed);
    const float f0 = line.low ? 105.0f : 215.0f;
    const float formants = line.low ? 1.0f : 1.18f;
    // Word by word along the typing: a syllable for about every three letters of a word;
    // the pitch falls slowly over the line, as speech does.
    const std::string_view text = line.text;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        const size_t letters = letterCount(text.substr(at, end - at));
        const float start =
            static_cast<float>(letterCount(text.substr(0, at))) * kVoiceLetterSeconds;
        const float wordSeconds = static_cast<float>(letters) * kVoiceLetterSeconds;
        const size_t syllables = std::max<size_t>(1, letters / 3);
        const float each = wordSeconds / static_cast<float>(syllables);
        for (size_t s = 0; s < syllables && letters > 0; ++s) {
            const float t = start + each * static_cast<float>(s);
            const float fall = 1.0f - 0.15f * t / std::max(seconds, 0.1f);
            addSyllable(out, t, std::max(each * 0.9f, 0.04f),
                        f0 * fall * (0.95f + 0.1f * r.uniform()), formants, r);
        }
        at = end + 1;
    }
    fadeEdges(out, 0.005f, 0.05f);
    normalize(out, 0.6f);
    return out;
}

} // namespace synth
