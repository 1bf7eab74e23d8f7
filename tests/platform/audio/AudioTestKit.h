#pragma once
// Helpers for audio tests: test tones, signal energy, and an engine rendering through the
// loopback device.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <cmath>
#include <numbers>
#include <vector>

constexpr int kRate = 48000;

// A steady sine tone (no fades: the tests look at the middle of the signal).
inline fc::AudioClipPtr tone(float seconds, float hz = 440, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                               static_cast<float>(rate));
    return fc::AudioClip::fromFloat("tone", std::move(s), 1, rate);
}

// Root mean square of interleaved stereo frames [first, last) of `s`, both channels.
inline float rms(const std::vector<float>& s, size_t firstFrame = 0,
                 size_t lastFrame = ~size_t{0}) {
    lastFrame = std::min(lastFrame, s.size() / 2);
    if (lastFrame <= firstFrame) return 0;
    double sum = 0;
    for (size_t i = firstFrame * 2; i < lastFrame * 2; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>((lastFrame - firstFrame) * 2)));
}

inline float channelRms(const std::vector<float>& s, int channel) {
    double sum = 0;
    for (size_t i = static_cast<size_t>(channel); i < s.size(); i += 2)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() / 2)));
}

inline int frames(float seconds) {
    return static_cast<int>(seconds * kRate);
}

// A source on a new object, not playing on creation.
inline fc::AudioSource* addSource(fc::Engine& e, const fc::AudioClipPtr& clip,
                                  const fc::Vec3& at = {0, 0, 0}) {
    auto* o = e.createObject("source");
    o->transform().setPosition(at);
    auto* s = o->addComponent<fc::AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    return s;
}

#define REQUIRE_LOOPBACK(engine)                                                                   \
    do {                                                                                           \
        if (!(engine).service<fc::AudioSystem>().openLoopback(kRate))                              \
            GTEST_SKIP() << "OpenAL loopback device unavailable";                                  \
    } while (false)
