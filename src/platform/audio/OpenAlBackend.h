#pragma once
// The OpenAL Soft backend: the default sound device, or a loopback device that renders
// into memory (tests). The OpenAL headers stay inside OpenAlBackend.cpp.
#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace fc {

class OpenAlBackend : public AudioBackend {
public:
    // Null with `error` set when no device can be opened.
    static std::unique_ptr<OpenAlBackend> openDevice(std::string& error, int voices = 32);
    // Null with `error` set when the loopback extension or the float format is missing.
    static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate, std::string& error,
                                                       int voices = 32);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* name() const override;
    int voiceCount() const override;
    void start(int voice, const AudioClipPtr& clip, float offsetSeconds,
               const VoiceParams& params) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setParams(int voice, const VoiceParams& params) override;
    VoiceState state(int voice) const override;
    float offset(int voice) const override;
    void setOffset(int voice, float seconds) override;
    void advance(float realSeconds) override;
    std::vector<float> render(int frames) override;
    int sampleRate() const override;

    struct Impl;

private:
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace fc
