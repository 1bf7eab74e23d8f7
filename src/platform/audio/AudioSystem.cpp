/*
 * Lends the backend's voices to audio sources and works out how loud, and from which direction, a
 * sound is heard. A slot's index in slots_ is the backend's voice number, so the table is rebuilt
 * whenever the backend is swapped. The constructor installs the silent backend before it registers
 * the frame callback, so backend_ is set by the time update can run.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/Rolloff.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace fc {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    useBackend(std::make_unique<NullAudioBackend>(), false);
    systemId_ =
        engine_.addSystem(Phase::Render, [this] { update(engine_.time().unscaledDeltaTime); });
}

// Every source has given its voices back by now: services outlive the objects.
AudioSystem::~AudioSystem() {
    // The callback captures this, so it must be gone before the members are destroyed.
    engine_.removeSystem(systemId_);
}

// The order matters: voices are stopped and owners told while the old backend still exists, and
// each slot is emptied before its owner hears of the loss. On the first call, from the
// constructor, slots_ is empty, so the still null backend_ is not touched.
void AudioSystem::useBackend(std::unique_ptr<AudioBackend> backend, bool device) {
    // Sounds do not carry over: their voices belong to the old device.
    for (auto& slot : slots_) {
        if (!slot.owner) continue;
        const int voice = static_cast<int>(&slot - slots_.data());
        backend_->stop(voice);
        AudioSource* owner = slot.owner;
        slot.owner = nullptr;
        owner->voiceLost(voice);
    }
    backend_ = std::move(backend);
    hasDevice_ = device;
    slots_.assign(static_cast<size_t>(backend_->voiceCount()), Slot{});
}

bool AudioSystem::openDevice() {
    std::string error;
    auto b = OpenAlBackend::openDevice(error);
    if (!b) {
        if (!deviceFailureLogged_) logError("audio: " + error + "; the game goes on without sound");
        deviceFailureLogged_ = true;
        return false;
    }
    // The swap comes only after a successful open, so a failure leaves the current backend and its
    // sounds as they were.
    useBackend(std::move(b), true);
    logInfo(std::string("audio: sound device open (") + backendName() + ")");
    return true;
}

bool AudioSystem::openLoopback(int sampleRate) {
    std::string error;
    auto b = OpenAlBackend::openLoopback(sampleRate, error);
    if (!b) {
        logError("audio: " + error);
        return false;
    }
    useBackend(std::move(b), true);
    return true;
}

void AudioSystem::closeDevice() {
    useBackend(std::make_unique<NullAudioBackend>(), false);
}

void AudioSystem::update(float realSeconds) {
    const float dt = std::max(realSeconds, 0.0f);
    // The mixer moves first, so group gains read later in this update already belong to this
    // frame.
    mixer_.update(dt);
    // Sources push this frame's parameters before the clock moves, then give back the
    // voices that finished. They never add or remove sources, so the walks are safe.
    for (AudioSource* s : sources_)
        s->sync(dt);
    backend_->advance(dt);
    for (AudioSource* s : sources_)
        s->reap();
}

int AudioSystem::voicesInUse() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.owner; }));
}

void AudioSystem::addSource(AudioSource& s) {
    // A second entry would sync and reap the same source twice a frame.
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::removeSource(AudioSource& s) {
    std::erase(sources_, &s);
}

void AudioSystem::addListener(AudioListener& l) {
    // Adding a listener again moves it to the back, where listener() looks. Removing the last one
    // makes the one added before it current again.
    std::erase(listeners_, &l);
    listeners_.push_back(&l);
}

void AudioSystem::removeListener(AudioListener& l) {
    std::erase(listeners_, &l);
}

// Takes the first free slot, else the slot whose owner has the highest priority number, the lowest
// index winning a tie. With owners at 128, 200 and 200, a request at 200 takes slot 1, while one
// at 201 gets -1.
int AudioSystem::acquireVoice(AudioSource& owner, int priority) {
    int victim = -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].owner) {
            slots_[i].owner = &owner;
            return static_cast<int>(i);
        }
        if (victim < 0 ||
            slots_[i].owner->priority > slots_[static_cast<size_t>(victim)].owner->priority)
            victim = static_cast<int>(i);
    }
    if (victim < 0) return -1;
    Slot& slot = slots_[static_cast<size_t>(victim)];
    if (slot.owner->priority < priority) return -1;
    backend_->stop(victim);
    AudioSource* loser = slot.owner;
    slot.owner = &owner;
    loser->voiceLost(victim);
    return victim;
}

void AudioSystem::releaseVoice(int voice) {
    // The -1 of a failed acquireVoice ends here without effect.
    if (voice < 0 || voice >= static_cast<int>(slots_.size())) return;
    backend_->stop(voice);
    slots_[static_cast<size_t>(voice)] = Slot{};
}

VoiceParams AudioSystem::paramsFor(const AudioSource& source, float volumeScale, bool loop) {
    VoiceParams p;
    p.loop = loop;
    p.pitch = source.pitch;
    p.gain = source.mute ? 0.0f : std::max(source.volume, 0.0f) * std::max(volumeScale, 0.0f);
    p.gain *= mixer_.gain(mixer_.findGroup(source.outputGroup.name));
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    // A purely 2-D sound needs no listener, so it leaves before the missing-listener error can be
    // logged.
    if (blend <= 0) return p;
    Vec3 ear{0, 0, 0};
    Quat facing{1, 0, 0, 0};
    if (const AudioListener* l = listener()) {
        ear = l->transform().position();
        facing = l->transform().rotation();
    } else if (!noListenerLogged_) {
        noListenerLogged_ = true;
        logError("audio: a 3-D sound plays with no audio listener; hearing from the origin");
    }
    // The inverse rotation turns the world offset into the listener's own axes, which is what the
    // backend pans by.
    const Vec3 rel = glm::inverse(facing) * (source.transform().position() - ear);
    const float d = glm::length(rel);
    const float att = rolloffGain(source.rolloffMode, d, source.minDistance, source.maxDistance,
                                  source.customRolloff);
    // Only the 3-D share of the sound fades with distance. With blend 0.5 and att 0.2 the factor
    // is 0.5 + 0.5 * 0.2 = 0.6.
    p.gain *= (1.0f - blend) + blend * att;
    // The direction's length equals blend, so a partly 3-D sound sits nearer the centre. The test
    // avoids dividing by zero when source and ear coincide.
    if (d > 1e-4f) p.direction = rel / d * blend;
    return p;
}

} // namespace fc
