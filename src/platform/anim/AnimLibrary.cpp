/*
 * Caches controllers and clips by name and loads them from JSON on first request. A lookup puts a
 * null entry in the map before it reads the file, and a successful load replaces it through the
 * add functions, so each lookup ends by reading the map again. Entries are shared pointers to
 * const data: replacing one leaves the old object intact for whoever still holds it.
 */
#include "platform/anim/AnimLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <fstream>
#include <optional>

namespace fc {

namespace {
// Null (and a logged reason) when the file is missing or not JSON.
std::optional<json> readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        logError("animation: cannot open " + path.string());
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        logError("animation: " + path.string() + " is not valid JSON");
        return std::nullopt;
    }
    return j;
}

void logAll(const std::string& where, const std::vector<std::string>& errors) {
    for (const auto& e : errors)
        logError("animation: " + where + ": " + e);
}
} // namespace

AnimLibrary::AnimLibrary(Engine& engine) : engine_(engine) {}

AnimLibrary& AnimLibrary::of(Engine& engine) {
    return engine.service<AnimLibrary>();
}

std::shared_ptr<const AnimatorController> AnimLibrary::controller(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    // Remember failures too, so a missing file is reported once.
    controllers_[name] = nullptr;
    const auto path = engine_.config().assetDir / "anim" / (name + ".json");
    if (auto j = readJson(path)) addControllerJson(name, *j, path.string());
    return controllers_[name];
}

std::shared_ptr<const AnimationClip> AnimLibrary::clip(const std::string& name) {
    // A stored null is a hit too; a failed name is not read again, but addClip can still fill it.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    clips_[name] = nullptr;
    const auto path = engine_.config().assetDir / "anim" / "clips" / (name + ".json");
    if (auto j = readJson(path)) {
        std::vector<std::string> errors;
        AnimationClip c = AnimationClip::fromJson(*j, errors);
        logAll(path.string(), errors);
        // The requested name overrides the one in the JSON, because addClip files the clip under
        // its own name and the return below looks up `name`.
        c.name = name;
        addClip(std::move(c));
    }
    return clips_[name];
}

void AnimLibrary::addController(const std::string& name, AnimatorController controller) {
    for (const auto& c : controller.clips)
        addClip(c);
    controller.clips.clear();
    controller.name = name;
    controllers_[name] = std::make_shared<const AnimatorController>(std::move(controller));
}

void AnimLibrary::addClip(AnimationClip clip) {
    const std::string name = clip.name;
    clips_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

bool AnimLibrary::addControllerJson(const std::string& name, const json& j,
                                    const std::string& where) {
    std::vector<std::string> errors;
    AnimatorController c = AnimatorController::fromJson(j, errors);
    logAll(where.empty() ? "controller \"" + name + "\"" : where, errors);
    addController(name, std::move(c));
    // False means that parsing reported errors; the controller has been added even so.
    return errors.empty();
}

} // namespace fc
