#pragma once
// The backend of headless runs and of a machine without a sound device: nothing is heard,
// but voices keep time, so "is playing", play positions and the ends of clips behave as
// they would with a device.
#include "platform/audio/AudioBackend.h"

namespace fc {

class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(int voices = 32);
    const char* name() const override { return "null"; }
    int voiceCount() const override { return static_cast<int>(voices_.size()); }
    void start(int voice, const AudioClipPtr& clip, float offsetSeconds,
               const VoiceParams& params) override;
    void stop(int voice) override;
    void setPaused(int voice, bool paused) override;
    void setParams(int voice, const VoiceParams& params) override;
    VoiceState state(int voice) const override;
    float offset(int voice) const override;
    void setOffset(int voice, float seconds) override;
    void advance(float realSeconds) override;

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        VoiceState state = VoiceState::Stopped;
        double offset = 0;
    };
    Voice* at(int voice);
    const Voice* at(int voice) const;
    std::vector<Voice> voices_;
};

} // namespace fc
