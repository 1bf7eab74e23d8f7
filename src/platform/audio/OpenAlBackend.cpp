/*
 * Plays clips through OpenAL, with one AL source per voice and one AL buffer per clip, shared by
 * the voices that play it. The static open functions fill an Impl and wrap it only when the whole
 * set-up succeeds; on failure its destructor releases whatever was made. Calls that touch AL state
 * first make this backend's context current. Buffers are created on a clip's first start and freed
 * by advance once the clip is gone.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
// The browser's OpenAL (over Web Audio) has float buffers but no extension header and no
// loopback device: it plays to the page's audio context, resumed on the first touch.
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#else
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#endif

#include <algorithm>
#include <unordered_map>

namespace fc {

// Owns the device, the context and the AL objects. A voice number indexes both sources and
// playing, which have the same length after a successful makeContext.
struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool floatBuffers = false;
    int rate = 0;
    std::vector<ALuint> sources;
    std::vector<AudioClipPtr> playing; // keeps each voice's clip (and buffer) alive
    struct Buffer {
        // Weak, so that the cache does not keep a clip in memory after the game has dropped it.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    // Keyed by address, which a new clip can reuse after the old one dies. An entry therefore
    // counts only while its weak pointer has not expired.
    std::unordered_map<const AudioClip*, Buffer> buffers;

    // Several engines may live in one process (tests); each call uses this one's context.
    void use() const {
        // The current context is process-wide state in OpenAL, so it is switched only when another
        // one is set.
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    bool valid(int voice) const { return voice >= 0 && voice < static_cast<int>(sources.size()); }
    ALuint bufferFor(const AudioClipPtr& clip);
    void sweepBuffers();
    ~Impl();
};

namespace {

// Anything other than two channels is treated as mono.
ALenum formatOf(const AudioClip& c, bool floats) {
    if (floats) return c.channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    return c.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Sets up the context and the voices of a freshly opened device.
bool makeContext(OpenAlBackend::Impl& impl, const ALCint* attributes, int voices,
                 std::string& error) {
    impl.context = alcCreateContext(impl.device, attributes);
    if (!impl.context || !alcMakeContextCurrent(impl.context)) {
        error = "cannot create an OpenAL context";
        return false;
    }
    // Extension and source calls need a current context, so they come after alcMakeContextCurrent.
    impl.floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    ALCint rate = 0;
    // The device may run at another rate than the one asked for, so the real one is read back for
    // sampleRate().
    alcGetIntegerv(impl.device, ALC_FREQUENCY, 1, &rate);
    impl.rate = rate;
    // Distances and Doppler are the audio system's business; the device only pans.
    alDopplerFactor(0.0f);
    alDistanceModel(AL_NONE);
    impl.sources.resize(static_cast<size_t>(voices));
    alGenSources(voices, impl.sources.data());
    if (alGetError() != AL_NO_ERROR) {
        // Without this the destructor would stop and delete source names that were never
        // generated.
        impl.sources.clear();
        error = "cannot create OpenAL sources";
        return false;
    }
    // Relative sources take their position as an offset from the listener, so the AL listener
    // never has to move. The raised maximum lets gains above the default cap of 1 through.
    for (ALuint s : impl.sources) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(s, AL_MAX_GAIN, 4.0f);
    }
    alGetError(); // a device that caps gains at 1 is fine
    impl.playing.resize(static_cast<size_t>(voices));
    return true;
}

} // namespace

// Returns the cached buffer while its clip lives, otherwise uploads the samples once. Int16 clips
// go up as they are, float clips as float when the device supports it and as converted 16-bit
// samples when not.
ALuint OpenAlBackend::Impl::bufferFor(const AudioClipPtr& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end() && !it->second.clip.expired()) return it->second.id;
    if (it != buffers.end()) { // an old clip at the same address
        // The old buffer can be deleted here: an attached clip is held by playing, so an expired
        // one is on no voice.
        alDeleteBuffers(1, &it->second.id);
        buffers.erase(it);
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    const bool asFloat = floatBuffers && clip->format() == SampleFormat::Float32;
    const ALenum format = formatOf(*clip, asFloat);
    if (clip->format() == SampleFormat::Int16) {
        const auto& s = clip->int16Samples();
        alBufferData(id, format, s.data(), static_cast<ALsizei>(s.size() * sizeof(int16_t)),
                     clip->sampleRate());
    } else if (asFloat) {
        const auto& s = clip->floatSamples();
        alBufferData(id, format, s.data(), static_cast<ALsizei>(s.size() * sizeof(float)),
                     clip->sampleRate());
    } else {
        // Without float buffers the samples are scaled to 16 bits and the fraction is cut off: 0.5
        // becomes 16383.
        std::vector<int16_t> s(clip->floatSamples().size());
        std::transform(clip->floatSamples().begin(), clip->floatSamples().end(), s.begin(),
                       [](float x) { return static_cast<int16_t>(x * 32767.0f); });
        alBufferData(id, format, s.data(), static_cast<ALsizei>(s.size() * sizeof(int16_t)),
                     clip->sampleRate());
    }
    buffers[clip.get()] = {clip, id};
    return id;
}

// Erasing yields the next iterator, so the loop steps forward only when it keeps an entry.
void OpenAlBackend::Impl::sweepBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

// Tears down from the inside out: OpenAL will not delete a buffer still attached to a source, nor
// close a device that still has a context. The context is made non-current before it is destroyed.
OpenAlBackend::Impl::~Impl() {
    if (context) {
        use();
        if (!sources.empty()) {
            alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
            for (ALuint s : sources)
                alSourcei(s, AL_BUFFER, 0);
            alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        }
        for (auto& [clip, b] : buffers)
            alDeleteBuffers(1, &b.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::openDevice(std::string& error, int voices) {
    auto impl = std::make_unique<Impl>();
    // A null name asks for the default device.
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    // Returning early destroys impl, which closes the device and any context already made.
    if (!makeContext(*impl, nullptr, voices, error)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate, std::string& error,
                                                           int voices) {
#ifdef __EMSCRIPTEN__
    (void)sampleRate, (void)voices;
    error = "the browser's OpenAL has no loopback device";
    return nullptr;
#else
    // The loopback functions belong to this extension, so it is checked before any of them is
    // called.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "the OpenAL library has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!impl->device) {
        error = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    if (alcIsRenderFormatSupportedSOFT(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) !=
        ALC_TRUE) {
        error = "the loopback device cannot render stereo float at " + std::to_string(sampleRate) +
                " Hz";
        return nullptr;
    }
    // Key and value pairs closed by a 0. They fix the format to the stereo floats that render()
    // expects, and HRTF is turned off so that headphone filtering does not alter the output.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!makeContext(*impl, attributes, voices, error)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
#endif
}

const char* OpenAlBackend::name() const {
    return impl_->loopback ? "openal-loopback" : "openal";
}

int OpenAlBackend::voiceCount() const {
    return static_cast<int>(impl_->sources.size());
}

// Also restarts a busy voice. The source is stopped and its buffer detached before playing lets go
// of the old clip, so an expired clip never has its buffer on a source.
void OpenAlBackend::start(int voice, const AudioClipPtr& clip, float offsetSeconds,
                          const VoiceParams& params) {
    if (!impl_->valid(voice)) return;
    impl_->use();
    const ALuint s = impl_->sources[static_cast<size_t>(voice)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    impl_->playing[static_cast<size_t>(voice)] = clip;
    // A null clip leaves the voice silent and detached.
    if (!clip) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(impl_->bufferFor(clip)));
    // Parameters are set before play, so the first samples already have the right gain, pitch and
    // direction.
    setParams(voice, params);
    alSourcef(s, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(s);
}

void OpenAlBackend::stop(int voice) {
    if (!impl_->valid(voice)) return;
    impl_->use();
    const ALuint s = impl_->sources[static_cast<size_t>(voice)];
    alSourceStop(s);
    // A voice that ran out by itself keeps its clip and buffer until this call or the next start.
    alSourcei(s, AL_BUFFER, 0);
    impl_->playing[static_cast<size_t>(voice)].reset();
}

void OpenAlBackend::setPaused(int voice, bool paused) {
    if (!impl_->valid(voice)) return;
    impl_->use();
    const ALuint s = impl_->sources[static_cast<size_t>(voice)];
    ALint st = AL_STOPPED;
    // The state is checked because alSourcePlay on a stopped source would start it from the
    // beginning, so unpausing a finished sound would replay it.
    alGetSourcei(s, AL_SOURCE_STATE, &st);
    if (paused && st == AL_PLAYING) alSourcePause(s);
    if (!paused && st == AL_PAUSED) alSourcePlay(s);
}

void OpenAlBackend::setParams(int voice, const VoiceParams& p) {
    if (!impl_->valid(voice)) return;
    impl_->use();
    const ALuint s = impl_->sources[static_cast<size_t>(voice)];
    alSourcef(s, AL_GAIN, std::max(p.gain, 0.0f));
    // OpenAL accepts only pitches above zero, so zero and negative values become 0.01.
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -Z; the game looks down +Z.
    alSource3f(s, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
}

VoiceState OpenAlBackend::state(int voice) const {
    if (!impl_->valid(voice)) return VoiceState::Stopped;
    impl_->use();
    ALint st = AL_STOPPED;
    alGetSourcei(impl_->sources[static_cast<size_t>(voice)], AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return VoiceState::Playing;
    // A source that has not played yet is in AL's initial state and also reads as stopped.
    return st == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

float OpenAlBackend::offset(int voice) const {
    if (!impl_->valid(voice)) return 0.0f;
    impl_->use();
    ALfloat t = 0;
    alGetSourcef(impl_->sources[static_cast<size_t>(voice)], AL_SEC_OFFSET, &t);
    return t;
}

void OpenAlBackend::setOffset(int voice, float seconds) {
    // Without a clip there is no length to clamp to.
    if (!impl_->valid(voice) || !impl_->playing[static_cast<size_t>(voice)]) return;
    impl_->use();
    alSourcef(impl_->sources[static_cast<size_t>(voice)], AL_SEC_OFFSET,
              std::clamp(seconds, 0.0f, impl_->playing[static_cast<size_t>(voice)]->length()));
}

// The elapsed time is ignored: a device plays on its own clock, and a loopback device moves on
// only when render() is called. The call is used to free the buffers of dead clips.
void OpenAlBackend::advance(float) {
    impl_->use();
    impl_->sweepBuffers();
}

std::vector<float> OpenAlBackend::render(int frames) {
    if (!impl_->loopback || frames <= 0) return {};
    impl_->use();
    // Two floats per frame, left and right: 480 frames give 960 values.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
#ifndef __EMSCRIPTEN__
    alcRenderSamplesSOFT(impl_->device, out.data(), frames);
#endif
    return out;
}

int OpenAlBackend::sampleRate() const {
    return impl_->rate;
}

} // namespace fc
