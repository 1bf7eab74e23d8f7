/*
 * Builds immutable clips from raw PCM and reads single samples back as floats. Both factories
 * check the shape first and replace bad data with one silent mono frame, so callers get a playable
 * clip instead of null. They fill the sample vector that matches the format and leave the other
 * empty; the constructor derives the frame count from the filled one.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

// Checks the shape of new clip data; on a fault logs it and reports false.
bool validShape(const std::string& name, size_t count, int channels, int sampleRate) {
    std::string problem;
    // The channel test comes first, so the modulo below cannot divide by zero.
    if (channels != 1 && channels != 2)
        problem = "channel count " + std::to_string(channels) + " (expected 1 or 2)";
    else if (sampleRate <= 0)
        problem = "sample rate " + std::to_string(sampleRate);
    else if (count == 0 || count % static_cast<size_t>(channels) != 0)
        problem = std::to_string(count) + " samples for " + std::to_string(channels) + " channels";
    if (problem.empty()) return true;
    logError("audio clip '" + name + "': bad " + problem + "; using silence");
    return false;
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, SampleFormat format,
                     std::vector<float> floats, std::vector<int16_t> ints)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), format_(format),
      floats_(std::move(floats)), ints_(std::move(ints)) {
    // Counts from the members, because the parameters were moved from above.
    const size_t count = format_ == SampleFormat::Float32 ? floats_.size() : ints_.size();
    // Needs a non-zero channel count, which both factories ensure. Six interleaved stereo samples
    // give 6 / 2 = 3 frames.
    frames_ = static_cast<int64_t>(count / static_cast<size_t>(channels_));
}

AudioClipPtr AudioClip::fromFloat(std::string name, std::vector<float> samples, int channels,
                                  int sampleRate) {
    if (!validShape(name, samples.size(), channels, sampleRate)) {
        channels = 1;
        // A valid rate survives a fault elsewhere and 44100 replaces a bad one, so length() has a
        // positive divisor.
        sampleRate = sampleRate > 0 ? sampleRate : 44100;
        samples.assign(1, 0.0f);
    }
    for (float& s : samples) // the device clips anyway; keep NaNs out of the mix
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate,
                                             SampleFormat::Float32, std::move(samples),
                                             std::vector<int16_t>{});
}

AudioClipPtr AudioClip::fromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                  int sampleRate) {
    if (!validShape(name, samples.size(), channels, sampleRate)) {
        channels = 1;
        sampleRate = sampleRate > 0 ? sampleRate : 44100;
        samples.assign(1, 0);
    }
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate,
                                             SampleFormat::Int16, std::vector<float>{},
                                             std::move(samples));
}

float AudioClip::sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
    const auto i = static_cast<size_t>(frame * channels_ + channel);
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just under 1.
    return format_ == SampleFormat::Float32 ? floats_[i] : static_cast<float>(ints_[i]) / 32768.0f;
}

} // namespace fc
