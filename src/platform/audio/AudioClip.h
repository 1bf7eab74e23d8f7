#pragma once
// A sound held in memory: mono or stereo PCM (float or 16-bit), interleaved, at a sample
// rate. Clips are immutable once made and shared by every source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fc {

enum class SampleFormat { Float32, Int16 };

class AudioClip {
public:
    // Samples are interleaved by channel; `channels` is 1 or 2. Bad input (no samples, a
    // channel count other than 1 or 2, a rate <= 0) is logged and gives one frame of silence.
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip>
    fromInt16(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    SampleFormat format() const { return format_; }
    int64_t frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // One sample as a float in [-1, 1]; frames and channels out of range read 0.
    float sample(int64_t frame, int channel) const;
    const std::vector<float>& floatSamples() const { return floats_; }
    const std::vector<int16_t>& int16Samples() const { return ints_; }

    AudioClip(std::string name, int channels, int sampleRate, SampleFormat format,
              std::vector<float> floats, std::vector<int16_t> ints);

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    SampleFormat format_;
    std::vector<float> floats_;
    std::vector<int16_t> ints_;
    int64_t frames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace fc
