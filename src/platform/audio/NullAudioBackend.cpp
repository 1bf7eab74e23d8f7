/*
 * Simulates playback by moving a time offset per voice, without producing samples. A voice goes
 * from start through advance until its clip runs out or stop is called, and both ends go through
 * the same reset. Voice numbers out of range are ignored by the setters and read as stopped at
 * offset 0.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace fc {

// At least one voice exists, even when zero or a negative count is asked for.
NullAudioBackend::NullAudioBackend(int voices)
    : voices_(static_cast<size_t>(std::max(voices, 1))) {}

NullAudioBackend::Voice* NullAudioBackend::at(int voice) {
    return voice >= 0 && voice < voiceCount() ? &voices_[static_cast<size_t>(voice)] : nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::at(int voice) const {
    return const_cast<NullAudioBackend*>(this)->at(voice);
}

void NullAudioBackend::start(int voice, const AudioClipPtr& clip, float offsetSeconds,
                             const VoiceParams& params) {
    Voice* v = at(voice);
    if (!v) return;
    v->clip = clip;
    v->params = params;
    // The offset is held within the clip; a null clip leaves the voice stopped at 0.
    v->offset = clip ? std::clamp(static_cast<double>(offsetSeconds), 0.0,
                                  static_cast<double>(clip->length()))
                     : 0.0;
    v->state = clip ? VoiceState::Playing : VoiceState::Stopped;
}

void NullAudioBackend::stop(int voice) {
    if (Voice* v = at(voice)) {
        v->state = VoiceState::Stopped;
        v->clip.reset();
        v->offset = 0;
    }
}

void NullAudioBackend::setPaused(int voice, bool paused) {
    Voice* v = at(voice);
    // A stopped voice has no clip to resume, so unpausing must not mark it as playing.
    if (!v || v->state == VoiceState::Stopped) return;
    v->state = paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::setParams(int voice, const VoiceParams& params) {
    if (Voice* v = at(voice)) v->params = params;
}

VoiceState NullAudioBackend::state(int voice) const {
    const Voice* v = at(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioBackend::offset(int voice) const {
    const Voice* v = at(voice);
    return v ? static_cast<float>(v->offset) : 0.0f;
}

void NullAudioBackend::setOffset(int voice, float seconds) {
    Voice* v = at(voice);
    if (v && v->clip)
        v->offset =
            std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length()));
}

void NullAudioBackend::advance(float realSeconds) {
    for (auto& v : voices_) {
        if (v.state != VoiceState::Playing || !v.clip) continue;
        const double length = v.clip->length();
        // Pitch scales the clock. In a looping 2 s clip at offset 1.9, a 0.1 s step at pitch 2
        // gives 2.1, which wraps to 0.1.
        v.offset += static_cast<double>(realSeconds) * static_cast<double>(v.params.pitch);
        if (v.offset < length) continue;
        // A looping clip of zero length stops instead, since fmod by zero gives no usable offset.
        if (v.params.loop && length > 0)
            v.offset = std::fmod(v.offset, length);
        else
            stop(static_cast<int>(&v - voices_.data()));
    }
}

} // namespace fc
