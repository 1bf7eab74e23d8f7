/*
 * Resolves a clip reference on first use and reads one from scene data, where only the id is
 * checked.
 */
#include "platform/audio/AudioClipRef.h"

#include "platform/audio/AudioClipLibrary.h"

namespace fc {

// id_ is declared before clip_, so the name is read before the pointer is moved away.
AudioClipRef::AudioClipRef(AudioClipPtr clip)
    : id_(clip ? clip->name() : std::string()), clip_(std::move(clip)), resolved_(true) {}

const AudioClipPtr& AudioClipRef::get() const {
    if (!resolved_) {
        // Set before the lookup, so an unknown id is looked up and logged once, not on every call.
        resolved_ = true;
        if (!id_.empty()) clip_ = AudioClipLibrary::instance().get(id_);
    }
    return clip_;
}

void Codec<AudioClipRef>::load(AudioClipRef& r, const json& j, const LoadContext& c,
                               const std::string& p) {
    if (j.is_null()) {
        r = AudioClipRef();
        return;
    }
    if (!j.is_string()) {
        c.error(p, "expected a clip id (a string) or null");
        return;
    }
    const auto id = j.get<std::string>();
    if (!AudioClipLibrary::instance().has(id)) {
        c.error(p, "no clip with id '" + id + "'");
        return;
    }
    r = AudioClipRef(id);
}

} // namespace fc
