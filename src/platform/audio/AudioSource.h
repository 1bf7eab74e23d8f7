#pragma once
// A sound emitter on an object: one clip that plays, loops, pauses and stops, plus
// overlapping one-shots that do not interrupt it. 2-D sounds are heard as they are; 3-D
// sounds fade with distance and pan around the listener. Sources play in real time: a
// paused game (time scale 0) keeps its music.
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/Rolloff.h"
#include "platform/core/Component.h"

#include <array>

namespace fc {

class AudioSystem;

class AudioSource : public Component {
    FC_COMPONENT(AudioSource, Component)
public:
    static constexpr int kMaxOneShots = 8;

    AudioClipRef clip;
    AudioMixerGroup outputGroup; // empty: Master
    bool playOnAwake = true;     // plays each time the source becomes enabled
    bool loop = false;
    bool mute = false;
    float volume = 1;
    float pitch = 1;        // also the speed: 2 plays twice as fast and an octave up
    float spatialBlend = 0; // 0 two-dimensional, 1 fully three-dimensional
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    // Custom mode: keys (distance / maxDistance, gain), by default a straight fade to max.
    std::vector<Vec2> customRolloff{{0.0f, 1.0f}, {1.0f, 0.0f}};
    int32_t priority = 128; // 0 most important; less important sounds give up their voice

    // Plays the clip from the start (or from the time set while stopped).
    void play();
    // Plays after `seconds` of real time; a later play or stop replaces the wait.
    void playDelayed(float seconds);
    // Plays `oneShot` once over whatever the source plays; stopped by stop().
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    void stop();
    void pause();
    void unPause();
    // Playing, waiting to play, or sounding a one-shot; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const;
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;

    // ---- internal (AudioSystem) ---------------------------------------------------------
    // Starts due delayed plays and pushes parameters; then, after the clock moved, gives
    // back the voices that finished.
    void sync(float realSeconds);
    void reap();
    void voiceLost(int voice);

private:
    void startMain();
    void stopVoices();
    AudioSystem* system() const;
    bool usable(const char* what) const;

    int voice_ = -1;
    struct OneShot {
        int voice = -1;
        float scale = 1;
    };
    std::array<OneShot, kMaxOneShots> oneShots_{};
    float delay_ = -1; // seconds until a delayed play; negative when none waits
    float startTime_ = 0;
    bool paused_ = false;
};

} // namespace fc
