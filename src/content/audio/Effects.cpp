/*
 * Synthesises the game's sound effects from noise, swept tones, struck partials and short notes.
 * Each recipe seeds its own generator where it needs one, builds layers in buffers, shapes and
 * mixes them, and ends in finish for one-shots or finishLoop for loops. Both set the final level,
 * so gains inside a recipe only fix the proportions between layers. Loops obey a stricter rule:
 * whatever repeats in them must complete whole cycles within the length, and noise goes through
 * loopNoise, or the seam would be heard. No state outlives a call.
 */
#include "content/audio/Effects.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Every one-shot ends here: a fixed level and fades so it never clicks.
Buffer finish(Buffer b, float peak = 0.85f, float fadeIn = 0.002f, float fadeOut = 0.02f) {
    // Level first, fades second: the fades then run from silence to the chosen peak and back.
    normalize(b, peak);
    fadeEdges(b, fadeIn, fadeOut);
    return b;
}

// Looped sounds keep their seam; only the level is set.
Buffer finishLoop(Buffer b, float peak = 0.75f) {
    // No fades here, because a dip to silence at both ends would be heard at each repeat.
    normalize(b, peak);
    return b;
}

// Mixes `b` into `a` starting `at` seconds in, growing `a` with silence when the layer would run
// past its end. It never shortens `a`. Both `a` and the result are passed by value, hence the
// std::move at the call sites, which saves copying the buffer.
Buffer add(Buffer a, const Buffer& b, float gain = 1, float at = 0) {
    if (a.size() < b.size() + static_cast<size_t>(framesOf(at)))
        a.resize(b.size() + static_cast<size_t>(framesOf(at)), 0.0f);
    mixInto(a, b, at, gain);
    return a;
}

// A pitched thump: a sine falling from `fromHz` to `toHz`, decaying with `tau`.
Buffer thump(float seconds, float fromHz, float toHz, float tau) {
    // The pitch settles twice as fast as the level fades, since its time constant is half of
    // `tau`. With landing's 90 to 38 Hz and tau 0.3, the pitch is down to about 57 Hz after 0.15
    // s.
    Buffer b = sweep(
        seconds, [=](float t) { return toHz + (fromHz - toHz) * std::exp(-t / (tau * 0.5f)); },
        Wave::Sine);
    decay(b, tau, 0.003f);
    return b;
}

// A burst of noise through a band pass, decaying with `tau`.
Buffer burst(SynthRandom& r, float seconds, float centreHz, float q, float tau) {
    // The noise is drawn from the caller's generator, so successive bursts in one recipe differ
    // even with equal settings.
    Buffer b = noise(seconds, r);
    bandpass(
        b, [centreHz](float) { return centreHz; }, q);
    decay(b, tau, 0.001f);
    return b;
}

// Struck metal: inharmonic partials with their own decays.
Buffer modes(float seconds, float baseHz, const std::vector<float>& ratios, float tau,
             SynthRandom& r) {
    Buffer b = silence(seconds);
    for (size_t k = 0; k < ratios.size(); ++k) {
        // Up to one percent of detuning per partial, so strikes with the same ratios do not ring
        // identically.
        const float hz = baseHz * ratios[k] * r.range(0.99f, 1.01f);
        // Higher partials start quieter and die sooner. For k = 2 the level is 1 / 2.2, about
        // 0.45, and the decay time is half of `tau`.
        const float level = 1.0f / (1.0f + 0.6f * static_cast<float>(k));
        const float kTau = tau / (1.0f + 0.5f * static_cast<float>(k));
        for (size_t i = 0; i < b.size(); ++i) {
            const float t = secondsOf(i);
            b[i] += level * std::exp(-t / kTau) * std::sin(2 * kPi * hz * t);
        }
    }
    return b;
}

// Noise for a loop of `seconds`, shaped by `filter`, made seamless.
Buffer loopNoise(SynthRandom& r, float seconds, const std::function<void(Buffer&)>& filter) {
    // Makes 0.3 s more than the loop needs, which leaves seamless spare sound past the loop's end
    // to join with. The filter must run before the join: a filter applied afterwards would start
    // from rest and open a new step at the seam.
    Buffer b = noise(seconds + 0.3f, r);
    filter(b);
    return seamless(b, seconds, 0.25f);
}

// Harmonic drone: integer harmonics of a base that fits the loop, with a seeded colour.
Buffer drone(SynthRandom& r, float seconds, float baseHz, int harmonics, float tilt) {
    Buffer b = silence(seconds);
    // Once the base fits the loop, its integer multiples fit too, so each harmonic may start at
    // any phase and still meet itself at the seam.
    const float f0 = loopHz(baseHz, seconds);
    for (int k = 1; k <= harmonics; ++k) {
        // A larger `tilt` makes a darker drone: at 0.9 the tenth harmonic has about 0.13 of the
        // first one's level, before the random colour.
        const float level = std::pow(static_cast<float>(k), -tilt) * r.range(0.6f, 1.0f);
        const float phase = r.uniform();
        const float hz = f0 * static_cast<float>(k);
        // The phase is in turns, not radians, as it is added inside the factor of 2 pi.
        for (size_t i = 0; i < b.size(); ++i)
            b[i] += level * std::sin(2 * kPi * (hz * secondsOf(i) + phase));
    }
    return b;
}

} // namespace

Buffer footstep(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = burst(r, 0.16f, r.range(700, 1300), 0.8f, 0.025f);
    b = add(std::move(b), thump(0.16f, r.range(110, 140), 60, 0.03f), 0.8f);
    mixInto(b, burst(r, 0.08f, r.range(2000, 3000), 1.0f, 0.01f), r.range(0.02f, 0.04f), 0.3f);
    return finish(std::move(b), 0.7f);
}

// The band's centre climbs from `lo` to `hi` at mid-length and returns, while the squared sine
// swells the level in step, so the sound is brightest where it is loudest.
Buffer swing(uint32_t seed) {
    SynthRandom r(seed);
    const float length = r.range(0.22f, 0.34f);
    const float lo = r.range(350, 550), hi = r.range(1600, 2600);
    Buffer b = noise(length, r);
    bandpass(
        b, [=](float t) { return lo + (hi - lo) * std::sin(kPi * t / length); }, 2.0f);
    shape(b, [=](float t) { return std::pow(std::sin(kPi * t / length), 2.0f); });
    return finish(std::move(b), 0.7f);
}

Buffer impact(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = thump(0.25f, r.range(140, 200), r.range(55, 75), r.range(0.05f, 0.08f));
    b = add(std::move(b), burst(r, 0.1f, r.range(900, 1800), 0.7f, 0.012f), 0.6f);
    // Saturating after the mix lets thump and slap distort together as one hit; finish then
    // restores the level.
    saturate(b, 2.0f);
    return finish(std::move(b));
}

// Two swings with different seeds, 0.18 s apart, over a whirr rising from 90 to 120 Hz. The swings
// end by 0.52 s at the latest, so the whirr, ending at 0.55 s, sets the length.
Buffer ropeThrow(uint32_t seed) {
    Buffer b = swing(seed);
    b = add(std::move(b), swing(seed + 17), 0.8f, 0.18f);
    Buffer whirr = sweep(
        0.5f, [](float t) { return 90 + 60 * t; }, Wave::Triangle);
    shape(whirr, [](float t) { return 0.15f * std::sin(kPi * t / 0.5f); });
    b = add(std::move(b), whirr, 1.0f, 0.05f);
    return finish(std::move(b), 0.75f);
}

Buffer ropeMiss(uint32_t /*seed*/) {
    // Two soft falling blips, muffled: heard as "nothing there", not as an alarm.
    Buffer b = thump(0.14f, 520, 300, 0.04f);
    // The second blip starts before the first has ended, and add grows the buffer from 0.14 to
    // 0.25 s to hold it.
    b = add(std::move(b), thump(0.16f, 390, 210, 0.05f), 0.8f, 0.09f);
    lowpass(b, 2200);
    return finish(std::move(b), 0.45f);
}

Buffer landing(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = thump(1.0f, 90, 38, 0.3f);
    Buffer rumble = noise(1.0f, r);
    // Two passes of the same low pass cut more steeply than one.
    lowpass(rumble, 180);
    lowpass(rumble, 180);
    decay(rumble, 0.25f, 0.01f);
    // Filtering takes away most of the noise's energy, so the rumble is brought back to full level
    // before its 0.6 gain is applied.
    normalize(rumble, 1.0f);
    b = add(std::move(b), rumble, 0.6f);
    b = add(std::move(b), burst(r, 0.1f, 600, 0.7f, 0.02f), 0.4f);
    return finish(std::move(b), 0.9f);
}

Buffer iceLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 4.0f;
    Buffer b = loopNoise(r, length, [length](Buffer& x) {
        // The centre makes one full cycle in the loop's 4 s, so the spare noise past the end is
        // filtered just like the beginning it must join.
        bandpass(
            x, [length](float t) { return 1600 + 600 * std::sin(2 * kPi * t / length); }, 1.5f);
    });
    normalize(b, 0.5f);
    for (int i = 0; i < 14; ++i) // glints, wrapping round the loop
        addNote(b, {r.range(0, length), 0.01f, r.range(2800, 4800), r.range(0.05f, 0.12f)},
                Wave::Sine, {0.002f, 0.05f, 0.0f, 0.1f}, true);
    return finishLoop(std::move(b), 0.6f);
}

Buffer iceCrackle(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = silence(0.5f);
    for (int i = 0; i < 22; ++i) {
        Buffer c = burst(r, 0.03f, r.range(2500, 6000), 3.0f, 0.004f);
        // Multiplying two draws crowds the crackles towards the start, thinning them out as the
        // ice settles.
        mixInto(b, c, r.range(0, 0.42f) * r.uniform(), r.range(0.3f, 1.0f));
    }
    mixInto(b, thump(0.2f, 300, 180, 0.05f), 0, 0.4f);
    return finish(std::move(b), 0.8f);
}

Buffer shatter(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = silence(1.2f);
    Buffer crash = noise(1.2f, r);
    highpass(crash, 2500);
    decay(crash, 0.12f, 0.002f);
    mixInto(b, crash, 0, 0.7f);
    // The start times again favour the beginning; the last shard can start at about 0.61 s, which
    // leaves it time to ring out within 1.2 s.
    for (int i = 0; i < 40; ++i) // falling shards
        addNote(b,
                {r.range(0, 0.6f) * r.uniform() + 0.01f, 0.005f, r.range(2500, 7000),
                 r.range(0.05f, 0.25f)},
                Wave::Sine, {0.001f, 0.08f, 0.0f, 0.05f});
    return finish(std::move(b), 0.8f);
}

Buffer fireBeamLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 2.0f;
    // All three rates have to fit the 2 s loop: 147.5 Hz gives 295 whole cycles and the 11 Hz
    // flutter gives 22.
    const float f1 = loopHz(98, length), f2 = loopHz(147.5f, length), flutter = loopHz(11, length);
    Buffer b = sweep(
        length, [f1](float) { return f1; }, Wave::Saw);
    mixInto(b,
            sweep(
                length, [f2](float) { return f2; }, Wave::Saw),
            0, 0.5f);
    lowpassLoop(b, 2500);
    Buffer hiss = loopNoise(r, length, [](Buffer& x) {
        bandpass(
            x, [](float) { return 2500.0f; }, 1.2f);
    });
    normalize(hiss, 0.6f);
    mixInto(b, hiss, 0, 1.0f);
    // Applied after the mix, so beam and hiss flutter together between 0.6 and 1.0 of their level.
    shape(b, [flutter](float t) { return 0.8f + 0.2f * std::sin(2 * kPi * flutter * t); });
    return finishLoop(std::move(b), 0.6f);
}

Buffer sizzle(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = noise(0.7f, r);
    highpass(b, 3000);
    // A fresh draw at each evaluation leaves about 15 percent at full level and the rest at 0.35,
    // roughening the hiss into spits. The low pass after it softens the hard jumps.
    shape(b, [&r](float) { return r.uniform() < 0.15f ? 1.0f : 0.35f; });
    lowpass(b, 9000);
    decay(b, 0.25f, 0.01f);
    return finish(std::move(b), 0.6f);
}

Buffer whoomp(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = noise(1.3f, r);
    lowpassSweep(b, [](float t) { return 300 + 2500 * std::exp(-t * 4); });
    // A slow swell of 60 ms makes this a whoomp; explosion uses 5 ms and so starts with a blow.
    shape(b, [](float t) { return std::min(t / 0.06f, 1.0f) * std::exp(-t / 0.4f); });
    normalize(b, 1.0f);
    b = add(std::move(b), thump(1.3f, 80, 40, 0.25f), 0.8f);
    return finish(std::move(b), 0.85f);
}

Buffer explosion(uint32_t seed) {
    SynthRandom r(seed);
    const float length = r.range(2.2f, 2.8f);
    Buffer b = noise(length, r);
    // The noise dulls as it fades: the cutoff starts at 4150 Hz and is near 350 Hz after one
    // second.
    lowpassSweep(b, [](float t) { return 150 + 4000 * std::exp(-t * 3); });
    shape(b, [](float t) { return std::min(t / 0.005f, 1.0f) * std::exp(-t / 0.6f); });
    normalize(b, 1.0f);
    b = add(std::move(b), thump(length, 75, 30, 0.5f), 0.9f);
    for (int i = 0; i < 12; ++i) // debris
        mixInto(b, burst(r, 0.05f, r.range(1500, 4000), 2.0f, 0.008f), r.range(0.1f, 1.0f),
                r.range(0.05f, 0.2f));
    saturate(b, 1.5f);
    return finish(std::move(b), 0.9f, 0.002f, 0.2f);
}

Buffer steelClang(uint32_t seed) {
    SynthRandom r(seed);
    // The ratios are not whole multiples, which is what makes the ring sound like metal and not
    // like a musical note.
    Buffer b = modes(1.4f, r.range(380, 520), {1.0f, 2.76f, 5.4f, 8.93f, 13.3f}, 0.45f, r);
    b = add(std::move(b), burst(r, 0.05f, 4000, 0.8f, 0.005f), 0.8f);
    return finish(std::move(b), 0.8f, 0.001f, 0.1f);
}

Buffer woodCrack(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = burst(r, 0.5f, r.range(1200, 1800), 1.2f, 0.03f);
    b = add(std::move(b), thump(0.3f, 220, 160, 0.06f), 0.6f);
    for (int i = 0; i < 6; ++i) // splinters
        mixInto(b, burst(r, 0.04f, r.range(1800, 3500), 2.0f, 0.006f), r.range(0.03f, 0.35f),
                r.range(0.2f, 0.5f));
    return finish(std::move(b), 0.85f);
}

Buffer barrelClang(uint32_t seed) {
    SynthRandom r(seed);
    // Lower and more closely spaced partials than steelClang's, with a shorter ring, for a hollow
    // drum.
    Buffer b = modes(1.0f, r.range(140, 170), {1.0f, 1.58f, 2.24f, 2.92f, 3.5f}, 0.3f, r);
    b = add(std::move(b), burst(r, 0.08f, 900, 0.8f, 0.01f), 0.7f);
    lowpass(b, 3000);
    return finish(std::move(b), 0.85f, 0.002f, 0.08f);
}

Buffer coin(uint32_t /*seed*/) {
    Buffer b = silence(0.45f);
    const Adsr env{0.002f, 0.1f, 0.3f, 0.15f};
    // Two notes five semitones apart, the second 70 ms later and held longer. The seed is unused,
    // so the sound is the same each time.
    addNote(b, {0.0f, 0.06f, midiHz(83), 0.35f}, Wave::Square, env);
    addNote(b, {0.07f, 0.2f, midiHz(88), 0.35f}, Wave::Square, env);
    lowpass(b, 6000);
    return finish(std::move(b), 0.6f);
}

Buffer click(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = silence(0.06f);
    addNote(b, {0.0f, 0.004f, 1800, 0.6f}, Wave::Sine, {0.001f, 0.01f, 0.0f, 0.02f});
    mixInto(b, burst(r, 0.02f, 4000, 1.0f, 0.003f), 0, 0.4f);
    return finish(std::move(b), 0.6f, 0.001f, 0.01f);
}

Buffer clickClack(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = silence(0.4f);
    const float gap = r.range(0.12f, 0.2f);
    // Each of the two sounds pairs a noise burst with a short metallic ring at the same moment.
    // The second pair is lower in pitch and starts at `gap`; its ring ends by 0.32 s at the
    // latest, within the 0.4 s buffer.
    mixInto(b, burst(r, 0.06f, r.range(2500, 3500), 4.0f, 0.008f), 0.005f, 1.0f);
    mixInto(b, modes(0.12f, r.range(900, 1300), {1.0f, 2.4f, 4.1f}, 0.02f, r), 0.005f, 0.3f);
    mixInto(b, burst(r, 0.08f, r.range(1500, 2200), 4.0f, 0.012f), gap, 1.0f);
    mixInto(b, modes(0.12f, r.range(600, 900), {1.0f, 2.4f, 4.1f}, 0.03f, r), gap, 0.35f);
    return finish(std::move(b), 0.7f);
}

Buffer chime(uint32_t /*seed*/) {
    Buffer b = silence(0.9f);
    const Adsr env{0.002f, 0.3f, 0.0f, 0.3f};
    addNote(b, {0.0f, 0.3f, midiHz(84), 0.4f}, Wave::Bell, env);
    addNote(b, {0.09f, 0.3f, midiHz(91), 0.4f}, Wave::Bell, env);
    return finish(std::move(b), 0.65f, 0.002f, 0.1f);
}

Buffer ding(uint32_t /*seed*/) {
    Buffer b = silence(1.0f);
    addNote(b, {0.0f, 0.5f, midiHz(88), 0.5f}, Wave::Bell, {0.002f, 0.6f, 0.0f, 0.3f});
    return finish(std::move(b), 0.65f, 0.002f, 0.2f);
}

Buffer successJingle(uint32_t /*seed*/) {
    Buffer b = silence(1.2f);
    const Adsr pluck{0.004f, 0.25f, 0.3f, 0.25f};
    // A rising major arpeggio in MIDI note numbers, 90 ms a step with the last note held. The bell
    // below starts at 0.27 s, together with that fourth note.
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        addNote(b, {0.09f * static_cast<float>(i), i == 3 ? 0.45f : 0.1f, midiHz(notes[i]), 0.3f},
                Wave::Triangle, pluck);
    addNote(b, {0.27f, 0.5f, midiHz(88), 0.15f}, Wave::Bell, {0.002f, 0.5f, 0.0f, 0.3f});
    return finish(std::move(b), 0.75f, 0.002f, 0.15f);
}

Buffer failureJingle(uint32_t /*seed*/) {
    Buffer b = silence(1.5f);
    // Four notes falling by semitones. The last starts at 0.75 s, lasts 0.55 s and releases over
    // 0.12 s, ending at 1.42 s inside the 1.5 s buffer.
    const float notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const float len = i == 3 ? 0.55f : 0.18f;
        addNote(b, {0.25f * static_cast<float>(i), len, midiHz(notes[i]), 0.3f}, Wave::Square,
                {0.01f, 0.1f, 0.7f, 0.12f});
    }
    lowpass(b, 1800);
    return finish(std::move(b), 0.7f, 0.002f, 0.15f);
}

Buffer transformSweep(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 1.3f;
    Buffer b = sweep(
        length, [=](float t) { return 180 * std::pow(8.0f, t / length); }, Wave::Saw);
    lowpassSweep(b, [=](float t) { return 400 + 5000 * t / length; });
    shape(b, [=](float t) { return std::sin(kPi * t / length); });
    for (int i = 0; i < 16; ++i) // shimmer
        addNote(b, {r.range(0.3f, 1.1f), 0.02f, r.range(2000, 5000), 0.08f}, Wave::Sine,
                {0.002f, 0.1f, 0.0f, 0.1f});
    return finish(std::move(b), 0.75f);
}

Buffer scream(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 1.0f, base = r.range(280, 340);
    Buffer voice = sweep(
        length,
        [=](float t) {
            // The pitch arcs up to 1.6 times the base at 0.3 s, is back at the base by 0.6 s and
            // stays there; min stops the sine from going negative. A base of 300 Hz peaks at 480
            // before the vibrato.
            const float contour = 1.0f + 0.6f * std::sin(kPi * std::min(t / 0.6f, 1.0f));
            return base * contour * (1.0f + 0.02f * std::sin(2 * kPi * 6 * t));
        },
        Wave::Saw);
    // The band passes work in place, so each vowel resonance needs its own copy of the raw voice.
    Buffer f1 = voice, f2 = voice;
    bandpass(
        f1, [](float t) { return 750 + 200 * t; }, 5.0f);
    bandpass(
        f2, [](float t) { return 1250 - 150 * t; }, 6.0f);
    Buffer b = add(std::move(f1), f2, 0.7f);
    shape(b, [=](float t) { return std::min(t / 0.05f, 1.0f) * (1.0f - t / length); });
    return finish(std::move(b), 0.7f);
}

Buffer claps(uint32_t seed) {
    SynthRandom r(seed);
    Buffer b = silence(2.2f);
    for (int i = 0; i < 40; ++i) {
        const float at = r.range(0.0f, 1.9f);
        mixInto(b, burst(r, 0.08f, r.range(900, 1600), 1.5f, 0.012f), at, r.range(0.4f, 1.0f));
    }
    return finish(std::move(b), 0.7f, 0.002f, 0.2f);
}

namespace {

// Shared by the three guns. `tail` sets the echo and with it the length, 0.2 + 2.5 * tail: 0.5 s
// for the pistol, 1.45 s for the cannon. `crack` sets how bright the first instant is, and the
// thump falls an octave to `bodyHz`.
Buffer shot(uint32_t seed, float bodyHz, float tail, float crack) {
    SynthRandom r(seed);
    const float length = 0.2f + tail * 2.5f;
    Buffer b = noise(length, r);
    lowpassSweep(b, [crack](float t) { return 500 + crack * std::exp(-t * 30); });
    shape(b, [tail](float t) {
        // A 1 ms attack, then two decays added together: most of the level is gone within 30 ms or
        // so, and a fifth of it lingers for `tail`.
        return std::min(t / 0.001f, 1.0f) *
               (0.8f * std::exp(-t / 0.03f) + 0.2f * std::exp(-t / tail));
    });
    normalize(b, 1.0f);
    b = add(std::move(b), thump(length, bodyHz * 2, bodyHz, 0.05f), 0.7f);
    saturate(b, 2.0f);
    return finish(std::move(b), 0.85f, 0.001f, tail * 0.5f);
}

} // namespace

Buffer pistolShot(uint32_t seed) {
    return shot(seed, 90, 0.12f, 7000);
}
Buffer rifleShot(uint32_t seed) {
    return shot(seed, 70, 0.22f, 9000);
}
Buffer cannonShot(uint32_t seed) {
    return shot(seed, 45, 0.5f, 4000);
}

Buffer sirenLoop(uint32_t /*seed*/) {
    const float length = 4.0f;
    // Two full wails fit the 4 s loop. The swing of 250 Hz averages out over each, leaving 800 Hz
    // on average, or 3200 whole cycles, so the tone closes on itself.
    Buffer b = sweep(
        length, [](float t) { return 800 + 250 * std::sin(2 * kPi * t / 2.0f); }, Wave::Organ);
    lowpassLoop(b, 3500);
    return finishLoop(std::move(b), 0.5f);
}

Buffer carEngineLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 2.0f;
    Buffer b = drone(r, length, r.range(34, 42), 14, 0.9f);
    lowpassLoop(b, 700);
    Buffer rumble = loopNoise(r, length, [](Buffer& x) {
        lowpass(x, 250);
        lowpass(x, 250);
    });
    // Both layers are normalised before mixing, which fixes the rumble at 0.4 of the engine's peak
    // whatever the seed did.
    normalize(rumble, 0.4f);
    normalize(b, 1.0f);
    mixInto(b, rumble, 0, 1.0f);
    return finishLoop(std::move(b), 0.6f);
}

Buffer tankEngineLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 2.0f;
    Buffer b = drone(r, length, r.range(22, 26), 18, 0.7f);
    lowpassLoop(b, 500);
    normalize(b, 1.0f);
    const float clank = loopHz(6, length);
    Buffer tracks = loopNoise(r, length, [](Buffer& x) {
        bandpass(
            x, [](float) { return 1200.0f; }, 2.0f);
    });
    shape(tracks, [clank](float t) {
        // `p` runs from 0 to 1 within each clank, so the decay is a fraction of the period: 0.05
        // of a sixth of a second is about 8 ms. Twelve clanks fit the loop exactly.
        const float p = clank * t - std::floor(clank * t);
        return std::exp(-p / 0.05f);
    });
    normalize(tracks, 0.35f);
    mixInto(b, tracks, 0, 1.0f);
    return finishLoop(std::move(b), 0.65f);
}

Buffer rotorLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 2.0f;
    const float rate = loopHz(r.range(15, 19), length);
    Buffer b = loopNoise(r, length, [](Buffer& x) {
        lowpass(x, 700);
        lowpass(x, 700);
    });
    shape(b, [rate](float t) {
        const float p = rate * t - std::floor(rate * t);
        // The 0.25 floor keeps air audible between the blade beats, which start at 1.25 and fall
        // back to it.
        return 0.25f + std::exp(-p / 0.12f);
    });
    normalize(b, 1.0f);
    const float whine = loopHz(1150, length);
    mixInto(b,
            sweep(
                length, [whine](float) { return whine; }, Wave::Sine),
            0, 0.06f);
    return finishLoop(std::move(b), 0.6f);
}

Buffer hoverLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 2.0f;
    // A steep tilt leaves the fourth harmonic at an eighth of the first at most relative to its
    // colour, giving a soft hum.
    Buffer b = drone(r, length, 90, 4, 1.5f);
    Buffer air = loopNoise(r, length, [](Buffer& x) {
        bandpass(
            x, [](float) { return 900.0f; }, 0.8f);
    });
    normalize(b, 1.0f);
    normalize(air, 0.5f);
    mixInto(b, air, 0, 1.0f);
    return finishLoop(std::move(b), 0.55f);
}

Buffer bicycleLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 2.0f;
    const float tick = loopHz(9, length);
    Buffer b = loopNoise(r, length, [](Buffer& x) {
        bandpass(
            x, [](float) { return 3500.0f; }, 4.0f);
    });
    shape(b, [tick](float t) {
        const float p = tick * t - std::floor(tick * t);
        return std::exp(-p / 0.03f);
    });
    // The rolling noise is added after the ticks are shaped, so it stays steady beneath them.
    Buffer roll = loopNoise(r, length, [](Buffer& x) { lowpass(x, 300); });
    normalize(b, 0.6f);
    normalize(roll, 0.4f);
    mixInto(b, roll, 0, 1.0f);
    return finishLoop(std::move(b), 0.45f);
}

Buffer fireLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 3.0f;
    Buffer b = loopNoise(r, length, [](Buffer& x) {
        lowpass(x, 400);
        lowpass(x, 400);
    });
    normalize(b, 0.6f);
    for (int i = 0; i < 40; ++i) { // crackles, wrapping round the loop
        Buffer c = burst(r, 0.03f, r.range(1500, 5000), 2.0f, 0.004f);
        // A crackle may start right before the end; the final `true` carries its tail round to the
        // start.
        mixInto(b, c, r.range(0, length), r.range(0.1f, 0.4f), true);
    }
    return finishLoop(std::move(b), 0.6f);
}

Buffer noticeJingle(uint32_t /*seed*/) {
    Buffer b = silence(1.0f);
    const Adsr env{0.003f, 0.2f, 0.4f, 0.2f};
    const float notes[] = {79, 84, 88};
    // Each note starts as the one before reaches its 0.12 s length, so they run on without a gap.
    for (int i = 0; i < 3; ++i)
        addNote(b, {0.12f * static_cast<float>(i), 0.12f, midiHz(notes[i]), 0.3f}, Wave::Organ,
                env);
    return finish(std::move(b), 0.6f, 0.002f, 0.15f);
}

// ---- ridden vehicles ------------------------------------------------------------------------

Buffer motorbikeEngineLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 2.0f;
    // A single cylinder's bark: a bright drone pulsed at the firing rate.
    Buffer b = drone(r, length, r.range(55, 65), 20, 0.6f);
    lowpassLoop(b, 1600);
    // The firing rate is fitted to the loop separately from the drone, as it is drawn on its own.
    const float fire = loopHz(r.range(24, 28), length);
    shape(b, [fire](float t) { // a smooth pulse a firing, so the loop has no seam
        // Cubing narrows the pulse: the factor peaks at 1.5, but halfway down the cosine it is
        // already 0.625, near its floor of 0.5.
        const float c = 0.5f + 0.5f * std::cos(6.2832f * fire * t);
        return 0.5f + c * c * c;
    });
    normalize(b, 1.0f);
    saturate(b, 1.8f);
    return finishLoop(std::move(b), 0.6f);
}

Buffer planeEngineLoop(uint32_t seed) {
    SynthRandom r(seed);
    const float length = 3.0f;
    // Propeller drone under a steady airy roar.
    Buffer b = drone(r, length, r.range(70, 80), 10, 0.8f);
    lowpassLoop(b, 900);
    normalize(b, 0.7f);
    Buffer air = loopNoise(r, length, [](Buffer& x) {
        // Together the two filters leave a band of roughly 120 to 1200 Hz, keeping the roar clear
        // of the deepest rumble.
        lowpass(x, 1200);
        highpass(x, 120);
    });
    normalize(air, 0.5f);
    mixInto(b, air, 0, 1.0f);
    return finishLoop(std::move(b), 0.6f);
}

Buffer skid(uint32_t seed) {
    SynthRandom r(seed);
    const float length = r.range(0.7f, 0.9f);
    // A tyre's squeal: a narrow, wavering band of noise that fades out.
    Buffer b = noise(length, r);
    const float wobble = r.range(5, 8);
    // The high Q of 12 makes noise sound almost like a pitch, wavering between 2100 and 2700 Hz.
    bandpass(
        b, [wobble](float t) { return 2400 + 300 * std::sin(6.2832f * wobble * t); }, 12.0f);
    shape(b, [length](float t) { return std::min(t / 0.03f, 1.0f) * (1 - t / length); });
    return finish(std::move(b), 0.7f, 0.002f, 0.1f);
}

Buffer crash(uint32_t seed) {
    SynthRandom r(seed);
    // Metal folding: a heavy thump, a clang and scattering debris.
    Buffer b = thump(1.0f, 110, 40, 0.25f);
    b = add(std::move(b), modes(0.9f, r.range(200, 260), {1.0f, 2.3f, 3.9f, 6.1f}, 0.25f, r), 0.6f);
    b = add(std::move(b), burst(r, 0.3f, 2500, 0.9f, 0.08f), 0.7f);
    // Debris starts between 0.05 and 0.6 s, after the blow and well before the buffer ends.
    for (int i = 0; i < 8; ++i)
        mixInto(b, burst(r, 0.05f, r.range(2000, 5000), 2.0f, 0.01f), r.range(0.05f, 0.6f),
                r.range(0.1f, 0.3f));
    saturate(b, 1.3f);
    return finish(std::move(b), 0.85f, 0.001f, 0.15f);
}

Buffer doorClunk(uint32_t seed) {
    SynthRandom r(seed);
    // A car door: a latch click, then the dull clunk of the panel.
    Buffer b = burst(r, 0.03f, 3500, 2.0f, 0.005f);
    // Thump and panel ring share the 20 ms delay, so they land as one clunk after the latch.
    b = add(std::move(b), thump(0.35f, 160, 90, 0.07f), 0.9f, 0.02f);
    b = add(std::move(b), modes(0.3f, r.range(300, 360), {1.0f, 1.7f, 2.6f}, 0.05f, r), 0.25f,
            0.02f);
    return finish(std::move(b), 0.8f);
}

} // namespace synth
