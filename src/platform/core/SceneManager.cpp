/*
 * Turns load and unload requests into changes to the set of live scenes. Load requests are checked
 * against the build list and parked in pending_; applyPending later reads each file with the
 * engine's templates and hands the description to a SceneBuilder. Each load gets a fresh handle,
 * under which its objects are built and later destroyed, so one build index can be loaded more
 * than once. The build list must be in place before the first load request, because an index
 * missing from it is refused on the spot.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <algorithm>
#include <fstream>

namespace fc {

namespace {
// Far beyond any real build; a list longer than this is a damaged or hostile file.
constexpr size_t kMaxBuildScenes = 256;
} // namespace

// All or nothing: entries are gathered in locals and moved into the members only at the end, so a
// refused file leaves the earlier list in force. `errors` must come in empty, since a message left
// from before also refuses the file.
bool SceneManager::readBuildList(const std::filesystem::path& file,
                                 std::vector<std::string>& errors) {
    std::ifstream in(file);
    json j;
    // A file that cannot be opened has no check of its own: parsing its empty stream throws, so it
    // is reported here as a JSON error.
    try {
        j = json::parse(in);
    } catch (const json::exception& e) {
        errors.push_back(file.string() + ": " + e.what());
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        errors.push_back(file.string() + ": \"scenes\" must be a list");
        return false;
    }
    const json& scenes = j["scenes"];
    if (scenes.size() > kMaxBuildScenes) {
        errors.push_back(file.string() + ": \"scenes\" holds " + std::to_string(scenes.size()) +
                         " entries, more than " + std::to_string(kMaxBuildScenes));
        return false;
    }
    std::vector<SceneInfo> list;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const json& s = scenes[i];
        const std::string where = file.string() + ": scenes[" + std::to_string(i) + "]";
        // A missing key comes back from value() as null and fails the type test, so absent and
        // wrong-typed fields share one message. Going on to the next entry lets a single pass
        // report every bad one.
        if (!s.is_object() || !s.value("index", json()).is_number_integer() ||
            !s.value("file", json()).is_string()) {
            errors.push_back(where + " needs \"index\" and \"file\"");
            continue;
        }
        const json name = s.value("name", json(""));
        if (!name.is_string()) {
            errors.push_back(where + ".name: expected a string");
            continue;
        }
        list.push_back({s["index"].get<int>(), name.get<std::string>(),
                        file.parent_path() / s["file"].get<std::string>()});
    }
    // Stays nullopt when the key is absent, which differs from an empty list: "persistent": []
    // gives an engaged, empty vector.
    std::optional<std::vector<std::string>> persistent;
    if (const auto p = j.find("persistent"); p != j.end()) {
        const bool names = p->is_array() && std::all_of(p->begin(), p->end(), [](const json& n) {
                               return n.is_string();
                           });
        if (names)
            persistent = p->get<std::vector<std::string>>();
        else
            errors.push_back(file.string() + ": \"persistent\" must be a list of template names");
    }
    if (!errors.empty()) return false;
    build_ = std::move(list);
    persistent_ = std::move(persistent);
    return true;
}

const SceneInfo* SceneManager::info(int buildIndex) const {
    for (const auto& s : build_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::info(std::string_view name) const {
    // Unnamed entries are stepped over, so looking up "" finds nothing; they can be reached by
    // index only.
    for (const auto& s : build_)
        if (!s.name.empty() && s.name == name) return &s;
    return nullptr;
}

void SceneManager::loadScene(int buildIndex, LoadMode mode) {
    if (!info(buildIndex)) {
        logError("load scene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    // Only the index has been checked so far. The file is read in applyPending, so a damaged scene
    // file shows up there and not at the call.
    pending_.push_back({Pending::Kind::Load, buildIndex, mode, nullptr});
}

void SceneManager::loadScene(std::string_view name, LoadMode mode) {
    const SceneInfo* s = info(name);
    if (!s) {
        logError("load scene: no scene is named \"" + std::string(name) + "\"");
        return;
    }
    loadScene(s->buildIndex, mode);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex, LoadMode mode) {
    auto op = std::make_shared<AsyncLoad>();
    op->index_ = buildIndex;
    op->mode_ = mode;
    if (!info(buildIndex)) {
        logError("load scene: no scene has build index " + std::to_string(buildIndex));
        // A failed load also counts as done, so a caller polling isDone() stops waiting, and the
        // returned pointer is not null even here.
        op->failed_ = op->done_ = true;
        return op;
    }
    pending_.push_back({Pending::Kind::Load, buildIndex, mode, op});
    return op;
}

void SceneManager::unloadScene(int buildIndex) {
    pending_.push_back({Pending::Kind::Unload, buildIndex, {}, nullptr});
}

std::shared_ptr<const SceneDesc> SceneManager::read(int buildIndex) {
    const SceneInfo* s = info(buildIndex);
    if (!s) return nullptr;
    std::vector<std::string> errors;
    auto desc = loadSceneFile(s->file, engine_.templates(), errors);
    for (const auto& e : errors)
        logError(e);
    if (!desc) {
        logError("scene " + std::to_string(buildIndex) + " was not loaded: its file has errors");
        return nullptr;
    }
    return std::make_shared<SceneDesc>(std::move(*desc));
}

void SceneManager::activate(int buildIndex, LoadMode mode, const SceneDesc& desc) {
    if (mode == LoadMode::Replace) {
        // Every scene goes; objects kept across loads stay.
        for (const auto& l : loaded_)
            engine_.destroySceneObjects(l.handle);
        // Cleared after the objects go, so code that runs during their destruction still finds the
        // old scenes listed.
        loaded_.clear();
    }
    const int handle = nextHandle_++;
    const SceneInfo* s = info(buildIndex);
    // The scene is listed, and made active where due, before its objects are built, so creation
    // hooks that ask isLoaded or activeName already see it.
    loaded_.push_back({handle, buildIndex, s ? s->name : desc.name});
    if (mode == LoadMode::Replace || loaded_.size() == 1) activeHandle_ = handle;
    trace("scene", {{"index", buildIndex},
                    {"name", loaded_.back().name},
                    {"mode", mode == LoadMode::Replace ? "replace" : "additive"}});
    SceneBuilder(engine_).instantiateScene(desc, handle);
}

bool SceneManager::loadNow(int buildIndex, LoadMode mode) {
    auto desc = read(buildIndex);
    if (!desc) return false;
    activate(buildIndex, mode, *desc);
    return true;
}

void SceneManager::unloadNow(int buildIndex) {
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->buildIndex != buildIndex) continue;
        // The handle is copied because erase ends the use of `it`. Only the first match goes: a
        // scene loaded twice needs two unloads, oldest first.
        const int handle = it->handle;
        loaded_.erase(it);
        engine_.destroySceneObjects(handle);
        // The oldest remaining scene takes over. With 1 loaded and 2 added, unloading 1 makes 2
        // active; unloading 2 as well returns the handle to 0.
        if (activeHandle_ == handle) activeHandle_ = loaded_.empty() ? 0 : loaded_.front().handle;
        return;
    }
    logError("unload scene: scene " + std::to_string(buildIndex) + " is not loaded");
}

void SceneManager::applyPending() {
    if (pending_.empty()) return;
    // Loads asked for during this pass wait for the next frame.
    auto work = std::move(pending_);
    // A moved-from vector has no promised content, so it is cleared before hooks can queue new
    // requests into it.
    pending_.clear();
    std::vector<Pending> waiting;
    for (auto& p : work) {
        if (p.kind == Pending::Kind::Unload) {
            unloadNow(p.index);
            continue;
        }
        if (!p.async) {
            loadNow(p.index, p.mode);
            continue;
        }
        // The description is kept in the operation, so a load held back for many frames reads its
        // file once.
        if (!p.async->desc_) {
            p.async->desc_ = read(p.index);
            if (!p.async->desc_) {
                p.async->failed_ = p.async->done_ = true;
                continue;
            }
        }
        // A held load does not block the requests behind it; they are still applied in this pass.
        if (!p.async->allowSceneActivation) {
            waiting.push_back(std::move(p));
            continue;
        }
        activate(p.index, p.mode, *p.async->desc_);
        p.async->done_ = true;
    }
    // Held loads go in front of anything queued during this pass, which keeps the order of asking.
    pending_.insert(pending_.begin(), waiting.begin(), waiting.end());
}

int SceneManager::activeIndex() const {
    for (const auto& l : loaded_)
        if (l.handle == activeHandle_) return l.buildIndex;
    return -1;
}

std::string SceneManager::activeName() const {
    for (const auto& l : loaded_)
        if (l.handle == activeHandle_) return l.name;
    return {};
}

bool SceneManager::isLoaded(int buildIndex) const {
    for (const auto& l : loaded_)
        if (l.buildIndex == buildIndex) return true;
    return false;
}

} // namespace fc
