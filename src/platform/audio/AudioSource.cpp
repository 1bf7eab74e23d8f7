/*
 * Drives one main voice and up to eight one-shot voices borrowed from the audio system, with -1
 * marking no voice. Starting a sound acquires a voice and starts the backend on it; sync then
 * starts a due delayed play and pushes fresh parameters, and reap returns voices that have
 * stopped. A voice can also be taken away through voiceLost. New plays are refused with a log line
 * while the source is disabled, and disabling gives back its voices.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fc {

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip);
    c.field("outputGroup", &AudioSource::outputGroup);
    c.field("playOnAwake", &AudioSource::playOnAwake);
    c.field("loop", &AudioSource::loop);
    c.field("mute", &AudioSource::mute);
    c.field("volume", &AudioSource::volume);
    c.field("pitch", &AudioSource::pitch);
    c.field("spatialBlend", &AudioSource::spatialBlend);
    c.field("minDistance", &AudioSource::minDistance);
    c.field("maxDistance", &AudioSource::maxDistance);
    c.field("rolloffMode", &AudioSource::rolloffMode);
    c.field("customRolloff", &AudioSource::customRolloff);
    c.field("priority", &AudioSource::priority);
    c.op("Play", &AudioSource::play);
    c.op("PlayDelayed", &AudioSource::playDelayed);
    c.op("Stop", &AudioSource::stop);
    c.op("Pause", &AudioSource::pause);
    c.op("UnPause", &AudioSource::unPause);
}

AudioSystem* AudioSource::system() const {
    return engine().findService<AudioSystem>();
}

bool AudioSource::usable(const char* what) const {
    if (isActiveAndEnabled() && system()) return true;
    logError(std::string("audio: ") + what + " on the disabled audio source of '" +
             gameObject().name + "' is ignored");
    return false;
}

void AudioSource::onEnable() {
    engine().service<AudioSystem>().addSource(*this);
    if (playOnAwake && clip) play();
}

// Neither sounds nor a waiting play survive disabling. The voices go back before the source leaves
// the system.
void AudioSource::onDisable() {
    stopVoices();
    delay_ = -1;
    paused_ = false;
    if (AudioSystem* s = system()) s->removeSource(*this);
}

void AudioSource::play() {
    if (!usable("play")) return;
    // Cancels a waiting delayed play, which would otherwise restart the clip later.
    delay_ = -1;
    startMain();
}

void AudioSource::playDelayed(float seconds) {
    if (!usable("delayed play")) return;
    if (!std::isfinite(seconds) || seconds <= 0) {
        play();
        return;
    }
    // What already sounds goes on until the wait ends; sync counts it down.
    delay_ = seconds;
}

void AudioSource::startMain() {
    // The pointer is not checked here, so callers must know that the system exists; play does so
    // through usable.
    AudioSystem& sys = *system();
    paused_ = false;
    const AudioClipPtr& c = clip.get();
    if (!c) {
        // Playing with no clip set silences what the main voice played before.
        if (voice_ >= 0) sys.releaseVoice(voice_);
        voice_ = -1;
        return;
    }
    // A source that still holds a voice restarts on it rather than taking a second one.
    if (voice_ < 0) voice_ = sys.acquireVoice(*this, priority);
    if (voice_ < 0) return; // every voice plays something more important
    sys.backend().start(voice_, c, startTime_, sys.paramsFor(*this, 1, loop));
    // The start time is used up by one play; it is kept when no voice could be had.
    startTime_ = 0;
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!usable("one-shot")) return;
    const AudioClipPtr& c = oneShot.get();
    if (!c) {
        logError("audio: one-shot with no clip on '" + gameObject().name + "'");
        return;
    }
    AudioSystem& sys = *system();
    // A free slot, else the oldest one-shot of this source makes room.
    auto slot = std::find_if(oneShots_.begin(), oneShots_.end(),
                             [](const OneShot& o) { return o.voice < 0; });
    if (slot == oneShots_.end()) {
        sys.releaseVoice(oneShots_.front().voice);
        // Moves the freed front slot to the back, as a, b, c becomes b, c, a, and the new sound
        // takes the last place.
        std::rotate(oneShots_.begin(), oneShots_.begin() + 1, oneShots_.end());
        slot = oneShots_.end() - 1;
        // Cleared before acquiring, so a failed acquire leaves the slot free instead of naming a
        // released voice.
        slot->voice = -1;
    }
    const int v = sys.acquireVoice(*this, priority);
    if (v < 0) return;
    *slot = {v, volumeScale};
    sys.backend().start(v, c, 0, sys.paramsFor(*this, volumeScale, false));
}

void AudioSource::stopVoices() {
    AudioSystem* sys = system();
    if (!sys) return;
    if (voice_ >= 0) sys->releaseVoice(voice_);
    voice_ = -1;
    for (auto& o : oneShots_) {
        if (o.voice >= 0) sys->releaseVoice(o.voice);
        o.voice = -1;
    }
}

void AudioSource::stop() {
    stopVoices();
    delay_ = -1;
    paused_ = false;
    // Unlike onDisable, this also drops a time set while stopped.
    startTime_ = 0;
}

void AudioSource::pause() {
    AudioSystem* sys = system();
    // Only the main voice pauses; one-shots and a waiting play go on.
    if (!sys || voice_ < 0) return;
    sys->backend().setPaused(voice_, true);
    paused_ = true;
}

void AudioSource::unPause() {
    AudioSystem* sys = system();
    if (!sys || voice_ < 0 || !paused_) return;
    sys->backend().setPaused(voice_, false);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (delay_ >= 0) return true;
    AudioSystem* sys = system();
    if (!sys) return false;
    auto playing = [sys](int v) {
        return v >= 0 && sys->backend().state(v) == VoiceState::Playing;
    };
    return playing(voice_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                          [&](const OneShot& o) { return playing(o.voice); });
}

float AudioSource::time() const {
    AudioSystem* sys = system();
    // With no voice, this is the time the next play starts from.
    return sys && voice_ >= 0 ? sys->backend().offset(voice_) : startTime_;
}

void AudioSource::setTime(float seconds) {
    const float t = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    AudioSystem* sys = system();
    // A held voice is moved straight away; otherwise the time waits for the next start.
    if (sys && voice_ >= 0)
        sys->backend().setOffset(voice_, t);
    else
        startTime_ = t;
}

void AudioSource::sync(float realSeconds) {
    AudioSystem& sys = *system();
    if (delay_ >= 0) {
        delay_ -= realSeconds;
        if (delay_ <= 0) {
            // With 0.05 s to wait and 0.02 s frames, the play starts on the third sync. The reset
            // matters because a wait that ends at exactly 0 would still count as waiting.
            delay_ = -1;
            startMain();
        }
    }
    AudioBackend& b = sys.backend();
    // Recomputed on each sync, so a changed loop flag reaches a voice that is already playing.
    if (voice_ >= 0) b.setParams(voice_, sys.paramsFor(*this, 1, loop));
    for (const auto& o : oneShots_)
        if (o.voice >= 0) b.setParams(o.voice, sys.paramsFor(*this, o.scale, false));
}

void AudioSource::reap() {
    AudioSystem& sys = *system();
    auto finished = [&sys](int v) {
        // A paused voice is not Stopped, so it is kept for unPause.
        return v >= 0 && sys.backend().state(v) == VoiceState::Stopped;
    };
    if (finished(voice_)) {
        sys.releaseVoice(voice_);
        voice_ = -1;
    }
    for (auto& o : oneShots_) {
        if (!finished(o.voice)) continue;
        sys.releaseVoice(o.voice);
        o.voice = -1;
    }
}

// Only forgets the index and does not release the voice. A slot that kept it would go on sending
// this source's parameters to that voice from sync.
void AudioSource::voiceLost(int voice) {
    if (voice_ == voice) {
        voice_ = -1;
        paused_ = false;
    }
    for (auto& o : oneShots_)
        if (o.voice == voice) o.voice = -1;
}

} // namespace fc
