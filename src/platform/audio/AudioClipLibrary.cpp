/*
 * Keeps a process-wide list of clip ids, each with a recipe and the clip it made, if there is one
 * yet. Lookups scan the list in order, get fills in a missing clip, and re-registering or
 * forgetting clears it so that the recipe runs again.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace fc {

AudioClipLibrary& AudioClipLibrary::instance() {
    static AudioClipLibrary library;
    return library;
}

AudioClipLibrary::Entry* AudioClipLibrary::find(std::string_view id) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    // The pointer goes into the vector, so it holds only until add appends an entry.
    return it == entries_.end() ? nullptr : &*it;
}

const AudioClipLibrary::Entry* AudioClipLibrary::find(std::string_view id) const {
    return const_cast<AudioClipLibrary*>(this)->find(id);
}

void AudioClipLibrary::add(std::string id, Recipe recipe) {
    if (Entry* e = find(id)) {
        e->recipe = std::move(recipe);
        e->clip.reset();
        return;
    }
    entries_.push_back({std::move(id), std::move(recipe), nullptr});
}

void AudioClipLibrary::addClip(AudioClipPtr clip) {
    if (!clip) return;
    // The recipe holds the clip itself, so forgetClips does not free it and get returns the same
    // object.
    add(clip->name(), [clip] { return clip; });
}

bool AudioClipLibrary::has(std::string_view id) const {
    return find(id) != nullptr;
}

AudioClipPtr AudioClipLibrary::get(std::string_view id) {
    Entry* e = find(id);
    if (!e) {
        logError("audio: no clip with id '" + std::string(id) + "'");
        return nullptr;
    }
    // A recipe that gives null is not remembered as done and runs again on the next get.
    if (!e->clip && e->recipe) e->clip = e->recipe();
    return e->clip;
}

std::vector<std::string> AudioClipLibrary::ids() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.id);
    return out;
}

void AudioClipLibrary::forgetClips() {
    for (auto& e : entries_)
        e.clip.reset();
}

} // namespace fc
