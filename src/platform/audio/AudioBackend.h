#pragma once
// What the audio system asks of a sound device: a fixed set of voices, each playing one
// clip with a gain, pitch, loop flag and a position around the listener. Distance
// attenuation and mixing are computed by the audio system, so every backend sounds alike.
#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

#include <vector>

namespace fc {

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    // Direction from the listener in its own space (+X right, +Y up, +Z ahead); zero plays
    // the sound centred.
    Vec3 direction{0, 0, 0};
};

enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int voiceCount() const = 0;
    // Plays `clip` on a voice from `offsetSeconds`, replacing whatever it played.
    virtual void start(int voice, const AudioClipPtr& clip, float offsetSeconds,
                       const VoiceParams& params) = 0;
    virtual void stop(int voice) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    virtual void setParams(int voice, const VoiceParams& params) = 0;
    virtual VoiceState state(int voice) const = 0;
    // Seconds into the clip.
    virtual float offset(int voice) const = 0;
    virtual void setOffset(int voice, float seconds) = 0;
    // Called once a frame with the real time elapsed (a device keeps its own clock).
    virtual void advance(float /*realSeconds*/) {}
    // Interleaved stereo frames of a loopback device; other backends give nothing.
    virtual std::vector<float> render(int /*frames*/) { return {}; }
    virtual int sampleRate() const { return 0; }
};

} // namespace fc
