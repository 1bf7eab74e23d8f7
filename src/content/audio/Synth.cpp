/*
 * Generates and processes mono sample buffers for the sound and music recipes. Sources such as
 * addNote, sweep and noise fill or add to a buffer; shapers, filters and level tools then change
 * it in place, so the order of calls is part of the sound. Times given in seconds become frames
 * through framesOf, and time-varying settings are functions called once for each sample. Filter
 * state lives only within one call, so a buffer has to be filtered whole, not in pieces.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Rounds off the jump where a wave's phase wraps, which cuts aliasing. The correction runs from 0
// to 1 in the last step before the wrap and from -1 to 0 in the first step after it. A saw at p =
// 0 thus gives -1 + 1 = 0, the middle of its jump.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One sample of a wave at phase p in [0, 1) moving dt cycles a sample.
float oscillator(Wave w, float p, float dt) {
    switch (w) {
    case Wave::Triangle:
        return 1.0f - 4.0f * std::abs(p - 0.5f);
    case Wave::Saw:
        return 2.0f * p - 1.0f - polyBlep(p, dt);
    case Wave::Square: {
        // Shifts the phase half a cycle so that the square's falling edge at p = 0.5 lands on q =
        // 0, where polyBlep can smooth it.
        float q = p + 0.5f;
        q -= std::floor(q);
        return (p < 0.5f ? 1.0f : -1.0f) + polyBlep(p, dt) - polyBlep(q, dt);
    }
    case Wave::Organ:
        return 0.6f * std::sin(2 * kPi * p) + 0.3f * std::sin(4 * kPi * p) +
               0.15f * std::sin(6 * kPi * p) + 0.08f * std::sin(8 * kPi * p);
    case Wave::Sine:
    // Bell has no shape here: addNote sums its partials itself and sweep swaps it for Sine.
    case Wave::Bell:
        break;
    }
    return std::sin(2 * kPi * p);
}

// Bell partials: ratio, level, decay rate (per second).
struct Partial {
    float ratio, level, rate;
};
// Upper partials fade faster, and the ratios that are not whole give the metallic colour. The
// levels sum to 2.15, so a bell can peak above its note's amp.
constexpr Partial kBell[] = {{1.0f, 1.0f, 1.5f},
                             {2.0f, 0.5f, 2.5f},
                             {2.76f, 0.35f, 3.5f},
                             {5.4f, 0.2f, 6.0f},
                             {8.93f, 0.1f, 9.0f}};

size_t wrapIndex(size_t i, size_t n) {
    return n ? i % n : 0;
}

} // namespace

int framesOf(float seconds) {
    // Negative times become 0; callers cast the result to size_t, where a negative count would
    // turn huge.
    return std::max(0, static_cast<int>(std::lround(seconds * static_cast<float>(kRate))));
}

float secondsOf(size_t frames) {
    return static_cast<float>(frames) / static_cast<float>(kRate);
}

Buffer silence(float seconds) {
    return Buffer(static_cast<size_t>(framesOf(seconds)), 0.0f);
}

float loopHz(float hz, float seconds) {
    // For example, 50.3 Hz over 2 s is 100.6 cycles, rounded to 101, which gives 50.5 Hz.
    // `seconds` must be above zero.
    const float cycles = std::max(1.0f, std::round(hz * seconds));
    return cycles / seconds;
}

float midiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Adsr::at(float t, float length) const {
    auto held = [this](float x) {
        if (x < attack) return attack > 0 ? x / attack : 1.0f;
        x -= attack;
        if (x < decay) return 1.0f - (1.0f - sustain) * (decay > 0 ? x / decay : 1.0f);
        return sustain;
    };
    if (t < 0) return 0.0f;
    if (t <= length) return held(t);
    const float r = release > 0 ? 1.0f - (t - length) / release : 0.0f;
    // The release starts from the level reached at `length`, not from sustain, so a note let go
    // during its attack falls without a jump: held for half its attack, it fades from 0.5.
    return r <= 0 ? 0.0f : held(length) * r;
}

void addNote(Buffer& b, const Note& n, Wave w, const Adsr& env, bool wrap) {
    if (b.empty() || n.hz <= 0) return;
    const size_t first = static_cast<size_t>(framesOf(std::max(n.start, 0.0f)));
    const size_t count = static_cast<size_t>(framesOf(n.length + env.release));
    const float dt = n.hz / static_cast<float>(kRate);
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= b.size()) {
            if (!wrap) break;
            at = wrapIndex(at, b.size());
        }
        const float t = secondsOf(i);
        float v = 0;
        if (w == Wave::Bell) {
            // Partials are computed from t, not from the wrapped phase; a ratio like 2.76 would
            // jump each time the phase returned to 0.
            for (const auto& p : kBell)
                v += p.level * std::exp(-p.rate * t) * std::sin(2 * kPi * n.hz * p.ratio * t);
        } else {
            v = oscillator(w, phase, dt);
        }
        b[at] += n.amp * env.at(t, n.length) * v;
        phase += dt;
        // Keeps the phase in [0, 1), the range oscillator expects.
        phase -= std::floor(phase);
    }
}

void mixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain, bool wrap) {
    if (dst.empty()) return;
    const size_t first = static_cast<size_t>(framesOf(std::max(atSeconds, 0.0f)));
    for (size_t i = 0; i < src.size(); ++i) {
        size_t at = first + i;
        if (at >= dst.size()) {
            if (!wrap) break;
            at = wrapIndex(at, dst.size());
        }
        dst[at] += gain * src[i];
    }
}

Buffer noise(float seconds, SynthRandom& r) {
    Buffer b = silence(seconds);
    for (float& s : b)
        s = r.bipolar();
    return b;
}

Buffer sweep(float seconds, const std::function<float(float)>& hz, Wave w) {
    Buffer b = silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // Frequency advances a running phase, so a change of pitch bends the wave without breaking
        // it. Negative frequencies hold it still.
        const float dt = std::max(hz(secondsOf(i)), 0.0f) / static_cast<float>(kRate);
        b[i] = oscillator(w == Wave::Bell ? Wave::Sine : w, phase, dt);
        phase += dt;
        phase -= std::floor(phase);
    }
    return b;
}

void shape(Buffer& b, const std::function<float(float)>& gain) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= gain(secondsOf(i));
}

void decay(Buffer& b, float tau, float attack) {
    shape(b, [tau, attack](float t) {
        const float a = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
        return a * std::exp(-t / tau);
    });
}

void lowpass(Buffer& b, float cutoffHz) {
    lowpassSweep(b, [cutoffHz](float) { return cutoffHz; });
}

void lowpassSweep(Buffer& b, const std::function<float(float)>& cutoffHz) {
    float y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // The share of the gap closed on each sample: at 1000 Hz, 1 - exp(-0.196) is about 0.18.
        const float a = 1.0f - std::exp(-2 * kPi * std::max(cutoffHz(secondsOf(i)), 1.0f) / kRate);
        y += a * (b[i] - y);
        b[i] = y;
    }
}

void highpass(Buffer& b, float cutoffHz) {
    const float a = 1.0f - std::exp(-2 * kPi * cutoffHz / kRate);
    float low = 0;
    for (float& s : b) {
        low += a * (s - low);
        s -= low;
    }
}

void bandpass(Buffer& b, const std::function<float(float)>& centreHz, float q) {
    float low = 0, band = 0;
    const float damp = 1.0f / std::max(q, 0.5f);
    for (size_t i = 0; i < b.size(); ++i) {
        // The upper limit, about 4571 Hz, keeps f at or below 0.87; this kind of filter loses
        // stability as f grows.
        const float fc = std::clamp(centreHz(secondsOf(i)), 20.0f, kRate / 7.0f);
        const float f = 2.0f * std::sin(kPi * fc / kRate);
        low += f * band;
        const float high = b[i] - low - damp * band;
        band += f * high;
        // The band's gain at the centre is about q, so scaling by damp brings it back to about 1.
        b[i] = band * damp;
    }
}

void lowpassLoop(Buffer& b, float cutoffHz) {
    const float a = 1.0f - std::exp(-2 * kPi * cutoffHz / kRate);
    float y = 0;
    for (float s : b) // first lap settles the filter on the loop's own tail
        y += a * (s - y);
    for (float& s : b) {
        y += a * (s - y);
        s = y;
    }
}

void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    // At least one frame is faded, so the first and last samples become exactly 0 even for a fade
    // of zero length.
    const size_t nIn = std::min(b.size(), static_cast<size_t>(std::max(framesOf(inSeconds), 1)));
    const size_t nOut = std::min(b.size(), static_cast<size_t>(std::max(framesOf(outSeconds), 1)));
    for (size_t i = 0; i < nIn; ++i)
        b[i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(nIn));
    for (size_t i = 0; i < nOut; ++i)
        b[b.size() - 1 - i] *=
            0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(nOut));
}

void normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b)
        m = std::max(m, std::abs(s));
    if (m <= 1e-9f) return;
    const float g = peak / m;
    for (float& s : b)
        s *= g;
}

Buffer seamless(const Buffer& b, float seconds, float fadeSeconds) {
    const size_t length = static_cast<size_t>(framesOf(seconds));
    const size_t fade = std::min(static_cast<size_t>(framesOf(fadeSeconds)), length);
    Buffer src = b;
    // A source that is too short is padded with silence, so the overhang read below always exists.
    src.resize(std::max(src.size(), length + fade), 0.0f);
    Buffer out(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(length));
    for (size_t i = 0; i < fade; ++i) {
        const float w = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the output is src[length], the sample that follows the loop's last one, so the
        // repeat carries straight on. Sine and cosine weights keep the power even through the
        // crossfade.
        out[i] = src[i] * std::sin(w) + src[length + i] * std::cos(w);
    }
    return out;
}

void saturate(Buffer& b, float drive) {
    // Scales the curve so that an input of 1 gives 1. `drive` must not be zero.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : b)
        s = std::tanh(drive * s) * norm;
}

} // namespace synth
