#pragma once
// The clips the game knows by id. Content registers a recipe per id at start-up; a clip is
// made on first use and then shared, so scenes name clips without loading any file.
#include "platform/audio/AudioClip.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

class AudioClipLibrary {
public:
    using Recipe = std::function<AudioClipPtr()>;

    // The one library of the process (clip ids are static content, like class names).
    static AudioClipLibrary& instance();

    // Registers (or replaces) the recipe for an id; a replaced id forgets its made clip.
    void add(std::string id, Recipe recipe);
    // Registers a clip that already exists.
    void addClip(AudioClipPtr clip);
    bool has(std::string_view id) const;
    // The clip of an id, made on first use; null (and an error line) for an unknown id.
    AudioClipPtr get(std::string_view id);
    std::vector<std::string> ids() const;
    // Drops every made clip (recipes stay); the next get makes them again.
    void forgetClips();

private:
    struct Entry {
        std::string id;
        Recipe recipe;
        AudioClipPtr clip;
    };
    Entry* find(std::string_view id);
    const Entry* find(std::string_view id) const;
    std::vector<Entry> entries_;
};

} // namespace fc
