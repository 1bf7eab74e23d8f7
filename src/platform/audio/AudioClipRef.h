#pragma once
// A reference to a clip: either a clip made in code or a library id that a scene file
// names ("clip": "ButtonClick"). The id is checked when the scene is read; the clip is
// made when first played.
#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"

#include <string>

namespace fc {

class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(AudioClipPtr clip); // NOLINT: a clip converts to its reference
    explicit AudioClipRef(std::string id) : id_(std::move(id)) {}

    // The clip; made from the library on first call. Null when empty or unknown.
    const AudioClipPtr& get() const;
    const std::string& id() const { return id_; }
    bool empty() const { return id_.empty() && !clip_; }
    explicit operator bool() const { return !empty(); }
    bool operator==(const AudioClipRef& o) const { return get() == o.get(); }

private:
    std::string id_;
    mutable AudioClipPtr clip_;
    mutable bool resolved_ = false;
};

template <>
struct Codec<AudioClipRef> {
    static std::string type() { return "clip"; }
    static json save(const AudioClipRef& r) { return r.empty() ? json(nullptr) : json(r.id()); }
    static void load(AudioClipRef& r, const json& j, const LoadContext& c, const std::string& p);
};

} // namespace fc
