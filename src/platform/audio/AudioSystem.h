#pragma once
// The engine's audio service (engine.service<AudioSystem>()): the backend, the mixer, the
// listener and the voices that sources borrow. Headless runs stay on the null backend; the
// desktop app asks for the sound device, tests for the loopback device. Each frame, in the
// render phase, sources follow their transforms and delayed plays start.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

#include <memory>
#include <vector>

namespace fc {

class Engine;
class AudioSource;
class AudioListener;

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the default sound device. Without one the failure is logged once and the game
    // goes on silently (false). Sounds playing at the switch stop.
    bool openDevice();
    // Renders into memory instead (tests); false when the OpenAL library has no loopback.
    bool openLoopback(int sampleRate = 48000);
    // Back to the silent backend.
    void closeDevice();
    bool hasDevice() const { return hasDevice_; }
    const char* backendName() const { return backend_->name(); }
    int sampleRate() const { return backend_->sampleRate(); }
    // Interleaved stereo frames from the loopback device (empty on other backends).
    std::vector<float> render(int frames) { return backend_->render(frames); }

    AudioMixer& mixer() { return mixer_; }
    AudioBackend& backend() { return *backend_; }

    // Runs once a frame in the render phase; public for tests that drive time themselves.
    void update(float realSeconds);
    int voicesInUse() const;

    // ---- internal (AudioSource, AudioListener) ------------------------------------------
    void addSource(AudioSource& s);
    void removeSource(AudioSource& s);
    void addListener(AudioListener& l);
    void removeListener(AudioListener& l);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    // A free voice for `owner`, or the voice of the least important source when that one
    // is no more important than `priority` (0 most important); -1 when every voice is busy
    // with something more important.
    int acquireVoice(AudioSource& owner, int priority);
    void releaseVoice(int voice);
    // Gain, pitch, loop and direction of a sound of `source` scaled by `volumeScale`.
    VoiceParams paramsFor(const AudioSource& source, float volumeScale, bool loop);

private:
    void useBackend(std::unique_ptr<AudioBackend> backend, bool device);

    Engine& engine_;
    int systemId_ = 0;
    std::unique_ptr<AudioBackend> backend_;
    bool hasDevice_ = false;
    bool deviceFailureLogged_ = false;
    bool noListenerLogged_ = false;
    AudioMixer mixer_;
    struct Slot {
        AudioSource* owner = nullptr; // its priority decides who gives way
    };
    std::vector<Slot> slots_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

} // namespace fc
