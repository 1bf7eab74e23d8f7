#pragma once
// Building blocks of the game's synthesised sounds: oscillators, notes with envelopes,
// filtered noise, edges without clicks and loops without seams. Mono, at kRate.
#include "content/audio/SynthRandom.h"

#include <functional>
#include <vector>

namespace synth {

constexpr int kRate = 32000;
constexpr float kPi = 3.14159265358979f;
using Buffer = std::vector<float>;

int framesOf(float seconds);
float secondsOf(size_t frames);
Buffer silence(float seconds);
// Nearest frequency that fits a whole number of cycles in `seconds` (loops stay in phase).
float loopHz(float hz, float seconds);
// Frequency of a note, 69 = A4 = 440 Hz.
float midiHz(float note);

enum class Wave { Sine, Triangle, Saw, Square, Organ, Bell };

struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.05f;
    // Level at `t` seconds into a note held for `length` seconds (release follows).
    float at(float t, float length) const;
};

struct Note {
    float start;  // seconds
    float length; // held seconds, release not included
    float hz;
    float amp;
};

// Adds a note; with `wrap` the part past the end continues at the start (loops).
void addNote(Buffer& b, const Note& n, Wave w, const Adsr& env, bool wrap = false);
// Adds `src` at `atSeconds` times `gain`, wrapping past the end when asked.
void mixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain, bool wrap = false);

Buffer noise(float seconds, SynthRandom& r);
// Tone whose frequency follows `hz(t)`; phase is continuous.
Buffer sweep(float seconds, const std::function<float(float)>& hz, Wave w);
// Multiplies every sample by `gain(t)`.
void shape(Buffer& b, const std::function<float(float)>& gain);
// Exponential decay envelope: 1 at 0, 1/e after `tau` seconds.
void decay(Buffer& b, float tau, float attack = 0.002f);

// Filters. One-pole low and high pass; a state-variable band pass whose centre may move.
void lowpass(Buffer& b, float cutoffHz);
void lowpassSweep(Buffer& b, const std::function<float(float)>& cutoffHz);
void highpass(Buffer& b, float cutoffHz);
void bandpass(Buffer& b, const std::function<float(float)>& centreHz, float q);
// The same filters settled around a loop, so the result is periodic.
void lowpassLoop(Buffer& b, float cutoffHz);

// Raised-cosine fades so a sound starts and ends at silence.
void fadeEdges(Buffer& b, float inSeconds, float outSeconds);
// Scales to the given peak (no change for silence).
void normalize(Buffer& b, float peak);
// Makes a loop from a sound longer than `seconds` by crossfading the overhang into the start.
Buffer seamless(const Buffer& b, float seconds, float fadeSeconds);
// Soft saturation, keeps [-1, 1].
void saturate(Buffer& b, float drive);

} // namespace synth
