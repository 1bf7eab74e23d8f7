/*
 * Builds four looping pieces of music from synthesised notes and drum samples. Each piece opens a
 * Song with a mix of fixed length, writes notes into separate layers of the same size, filters the
 * layers that need it and only then adds them to the mix. Drums, where used, are generated once
 * and stamped straight into the mix. finishSong comes last: it sets the level and moves the mix
 * out, so the Song is spent afterwards. The seed reaches only details such as drum noise, some
 * loudness values and the choice of bell notes.
 */
#include "content/audio/Music.h"

#include <cmath>

namespace synth {

namespace {

// A loop of whole beats; times are given in beats.
struct Song {
    float bpm;
    int beats;
    Buffer mix;
    Song(float tempo, int beatCount)
        : bpm(tempo), beats(beatCount),
          mix(static_cast<size_t>(beatCount) * framesPerBeat(tempo), 0.0f) {}
    // A beat is rounded to whole frames so the loop holds an exact number of beats. At 90 bpm, 60
    // * 32000 / 90 = 21333.3 becomes 21333, and 32 beats make 682656 frames.
    static size_t framesPerBeat(float tempo) {
        return static_cast<size_t>(std::lround(60.0f * kRate / tempo));
    }
    // Converts through the rounded beat length, not through bpm itself; otherwise late beats would
    // drift from the grid the buffer was sized by.
    float at(float beat) const {
        return beat * static_cast<float>(framesPerBeat(bpm)) / static_cast<float>(kRate);
    }
    Buffer layer() const { return Buffer(mix.size(), 0.0f); }
    void note(Buffer& into, float beat, float lengthBeats, float midi, float amp, Wave w,
              const Adsr& env) const {
        addNote(into, {at(beat), at(lengthBeats), midiHz(midi), amp}, w, env, true);
    }
    void hit(const Buffer& sample, float beat, float gain) {
        mixInto(mix, sample, at(beat), gain, true);
    }
    void add(const Buffer& layerBuffer, float gain) { mixInto(mix, layerBuffer, 0, gain); }
};

Buffer kick() {
    // The pitch drops from 155 Hz towards 45 Hz with a time constant of 0.03 s.
    Buffer b = sweep(
        0.35f, [](float t) { return 45 + 110 * std::exp(-t / 0.03f); }, Wave::Sine);
    decay(b, 0.12f, 0.002f);
    // After 0.35 s the decay still leaves exp(-0.35 / 0.12), about 5 percent, so without the
    // closing fade the sample would end in a click.
    fadeEdges(b, 0.001f, 0.05f);
    return b;
}

Buffer snare(SynthRandom& r) {
    Buffer b = noise(0.25f, r);
    highpass(b, 1200);
    decay(b, 0.07f, 0.001f);
    Buffer body = sweep(
        0.25f, [](float) { return 190.0f; }, Wave::Triangle);
    decay(body, 0.04f, 0.001f);
    mixInto(b, body, 0, 0.6f);
    fadeEdges(b, 0.001f, 0.05f);
    return b;
}

Buffer hat(SynthRandom& r, float tau) {
    // Five time constants take the decay down to about 0.7 percent, so tau sets the length too:
    // 0.02 lasts 0.1 s and 0.08 lasts 0.4 s.
    Buffer b = noise(tau * 5, r);
    highpass(b, 7000);
    decay(b, tau, 0.001f);
    fadeEdges(b, 0.001f, tau);
    return b;
}

Buffer tom(float hz) {
    Buffer b = sweep(
        0.5f, [hz](float t) { return hz * (1 + 0.5f * std::exp(-t / 0.05f)); }, Wave::Sine);
    decay(b, 0.15f, 0.002f);
    fadeEdges(b, 0.001f, 0.1f);
    return b;
}

// Chord tones as MIDI notes: root, third, fifth.
struct Chord {
    float root;
    bool minor;
    float third() const { return root + (minor ? 3.0f : 4.0f); }
    float fifth() const { return root + 7.0f; }
};

Buffer finishSong(Song& s, float peak) {
    // Bringing the peak to 1 first makes the saturation act equally however many layers were
    // summed. At drive 1.2 a sample of 0.5 rises to about 0.64 while 1 stays 1; the second
    // normalize then sets the final level.
    normalize(s.mix, 1.0f);
    saturate(s.mix, 1.2f);
    normalize(s.mix, peak);
    return std::move(s.mix);
}

} // namespace

Buffer menuLoop(uint32_t seed) {
    SynthRandom r(seed);
    Song s(90, 32);
    const Chord chords[] = {{57, true}, {53, false}, {60, false}, {55, false}}; // Am F C G
    Buffer pad = s.layer(), arp = s.layer(), bass = s.layer();
    const Adsr padEnv{0.6f, 0.5f, 0.8f, 1.2f}, pluck{0.003f, 0.35f, 0.0f, 0.2f};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar / 2];
        const float b0 = static_cast<float>(bar * 4);
        // Each chord lasts two bars, so the pad is struck on even bars only. Its 7.5 beats plus a
        // 1.2 s release (1.8 beats) overlap the next chord by 1.3 beats. The two saws, 0.12
        // semitones apart, beat slowly against each other.
        if (bar % 2 == 0)
            for (float n : {c.root, c.third(), c.fifth(), c.root + 12})
                for (float detune : {-0.06f, 0.06f})
                    s.note(pad, b0, 7.5f, n + detune, 0.08f, Wave::Saw, padEnv);
        s.note(bass, b0, 3.5f, c.root - 24, 0.35f, Wave::Organ, {0.02f, 0.3f, 0.7f, 0.3f});
        const float pattern[] = {c.root + 12, c.third() + 12, c.fifth() + 12, c.third() + 24};
        for (int step = 0; step < 8; ++step) {
            // Odd bars enter the pattern two steps in, so they start on the fifth instead of the
            // root.
            const float n = pattern[(step + (bar % 2) * 2) % 4];
            s.note(arp, b0 + 0.5f * static_cast<float>(step), 0.2f, n, r.range(0.12f, 0.16f),
                   Wave::Triangle, pluck);
        }
    }
    // Filtered on its own layer before mixing; the same filter on the mix would dull the arpeggio
    // too.
    lowpassLoop(pad, 1400);
    s.add(pad, 1.0f);
    s.add(arp, 1.0f);
    s.add(bass, 1.0f);
    const Buffer k = kick();
    for (int beat = 0; beat < s.beats; beat += 2)
        s.hit(k, static_cast<float>(beat), 0.35f);
    return finishSong(s, 0.7f);
}

Buffer gameplayLoop(uint32_t seed) {
    SynthRandom r(seed);
    Song s(124, 32);
    const Chord chords[] = {{52, true}, {48, false}, {55, false}, {50, false}}; // Em C G D
    Buffer bass = s.layer(), stabs = s.layer(), lead = s.layer();
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        const float b0 = static_cast<float>(bar * 4);
        for (int step = 0; step < 8; ++step) {
            // Steps 3 and 7 of the bar jump up an octave.
            const float n = c.root - 12 + (step % 4 == 3 ? 12.0f : 0.0f);
            s.note(bass, b0 + 0.5f * static_cast<float>(step), 0.35f, n, 0.3f, Wave::Saw,
                   {0.003f, 0.15f, 0.5f, 0.05f});
        }
        for (float off : {1.5f, 3.5f})
            for (float n : {c.root + 12, c.third() + 12, c.fifth() + 12})
                s.note(stabs, b0 + off, 0.2f, n, 0.07f, Wave::Square, {0.003f, 0.1f, 0.4f, 0.08f});
        if (bar >= 4) { // a short motif over the second half
            const float motif[] = {c.fifth() + 12, c.root + 24, c.fifth() + 12, c.third() + 12};
            for (int i = 0; i < 4; ++i)
                s.note(lead, b0 + static_cast<float>(i), 0.6f, motif[i], 0.12f, Wave::Triangle,
                       {0.01f, 0.2f, 0.6f, 0.2f});
        }
    }
    lowpassLoop(bass, 600);
    lowpassLoop(stabs, 2500);
    s.add(bass, 1.0f);
    s.add(stabs, 1.0f);
    s.add(lead, 1.0f);
    // These draw from r from left to right, so reordering them changes the noise a given seed
    // produces.
    const Buffer k = kick(), sn = snare(r), closed = hat(r, 0.02f), open = hat(r, 0.08f);
    for (int beat = 0; beat < s.beats; ++beat) {
        const float b = static_cast<float>(beat);
        s.hit(k, b, 0.8f);
        if (beat % 2 == 1) s.hit(sn, b, 0.45f);
        s.hit(closed, b, 0.15f);
        // The last open hat falls on beat 31.5 and lasts 0.4 s, longer than the half beat left
        // (0.24 s), so hit wraps its tail to the start.
        s.hit(open, b + 0.5f, 0.12f);
    }
    return finishSong(s, 0.7f);
}

Buffer dialogueLoop(uint32_t seed) {
    SynthRandom r(seed);
    Song s(72, 16);
    const Chord chords[] = {{50, true}, {46, false}, {53, false}, {48, false}}; // Dm Bb F C
    Buffer pad = s.layer(), bells = s.layer();
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        const float b0 = static_cast<float>(bar * 4);
        for (float n : {c.root, c.third(), c.fifth(), c.third() + 12})
            s.note(pad, b0, 3.6f, n, 0.12f, Wave::Organ, {0.5f, 0.5f, 0.8f, 1.0f});
        s.note(pad, b0, 3.6f, c.root - 12, 0.15f, Wave::Sine, {0.3f, 0.5f, 0.8f, 1.0f});
        const float picks[] = {c.fifth() + 12, c.third() + 24, c.root + 24};
        // The bell enters on the second or third beat of the bar. Separate statements keep the
        // order of the two draws fixed.
        const float beat = b0 + 1.0f + static_cast<float>(r.next() % 2);
        const float pick = picks[r.next() % 3];
        s.note(bells, beat, 0.3f, pick, 0.1f, Wave::Bell, {0.002f, 0.8f, 0.0f, 0.6f});
    }
    lowpassLoop(pad, 1800);
    s.add(pad, 1.0f);
    s.add(bells, 1.0f);
    return finishSong(s, 0.55f);
}

Buffer actionLoop(uint32_t seed) {
    SynthRandom r(seed);
    Song s(140, 16);
    Buffer ostinato = s.layer(), brass = s.layer();
    const float roots[] = {48, 48, 44, 46}; // Cm Cm Ab Bb
    for (int bar = 0; bar < 4; ++bar) {
        const float b0 = static_cast<float>(bar * 4);
        for (int step = 0; step < 16; ++step) {
            // The third sixteenth of each beat rises a fifth above the bass root.
            const float n = roots[bar] - 12 + (step % 4 == 2 ? 7.0f : 0.0f);
            s.note(ostinato, b0 + 0.25f * static_cast<float>(step), 0.18f, n, 0.25f, Wave::Saw,
                   {0.002f, 0.1f, 0.4f, 0.04f});
        }
        for (float n : {roots[bar], roots[bar] + (bar < 2 ? 3.0f : 4.0f), roots[bar] + 7})
            s.note(brass, b0, 1.5f, n + 12, 0.08f, Wave::Square, {0.05f, 0.3f, 0.6f, 0.3f});
    }
    lowpassLoop(ostinato, 900);
    lowpassLoop(brass, 1600);
    s.add(ostinato, 1.0f);
    s.add(brass, 1.0f);
    const Buffer low = tom(70), high = tom(110), k = kick();
    for (int beat = 0; beat < s.beats; ++beat) {
        s.hit(k, static_cast<float>(beat), 0.5f);
        // Low and high toms alternate just ahead of the next beat, with one loudness draw for
        // each.
        s.hit(beat % 2 ? high : low, static_cast<float>(beat) + 0.75f, r.range(0.3f, 0.4f));
    }
    return finishSong(s, 0.7f);
}

} // namespace synth
