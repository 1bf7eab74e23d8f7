#pragma once
// Scenes by build index and by name (0 loading, 1 "MainMenu", 2 gameplay). Loads are queued
// and applied at the end of the frame: a replacing load destroys every object that does not
// survive scene loads (disable and destroy hooks run), then builds the new scene.
#include "platform/core/SceneFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fc {

class Engine;

enum class LoadMode { Replace, Additive };

struct SceneInfo {
    int buildIndex = 0;
    std::string name;
    std::filesystem::path file;
};

// An asynchronous load. It finishes loading at the end of the frame it was asked in, and
// replaces the scene at the first end of frame at which activation is allowed.
class AsyncLoad {
public:
    bool allowSceneActivation = true;
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    // 0.9 once loaded and waiting for activation, 1 when done (the common engines' rule).
    float progress() const { return done_ ? 1.0f : (desc_ ? 0.9f : 0.0f); }

private:
    friend class SceneManager;
    int index_ = -1;
    LoadMode mode_ = LoadMode::Replace;
    std::shared_ptr<const SceneDesc> desc_;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // The scenes of the build. readBuildList reads {"scenes":[{"index":0,"name":..,"file":..}]}
    // with files relative to the list's folder, and the optional "persistent" list: the
    // templates the loading scene leaves behind. A wrong-typed field is an error naming it.
    void setBuildList(std::vector<SceneInfo> scenes) { build_ = std::move(scenes); }
    bool readBuildList(const std::filesystem::path& file, std::vector<std::string>& errors);
    // The "persistent" template names; none when the list had no such field.
    const std::optional<std::vector<std::string>>& persistent() const { return persistent_; }
    const SceneInfo* info(int buildIndex) const;
    const SceneInfo* info(std::string_view name) const;

    // Queued loads; an unknown index or name logs an error and does nothing.
    void loadScene(int buildIndex, LoadMode mode = LoadMode::Replace);
    void loadScene(std::string_view name, LoadMode mode = LoadMode::Replace);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Replace);
    void unloadScene(int buildIndex);
    // Loads at once (start-up and tests); false when the file was refused.
    bool loadNow(int buildIndex, LoadMode mode = LoadMode::Replace);

    int activeIndex() const; // build index of the active scene, -1 when none
    std::string activeName() const;
    int activeHandle() const { return activeHandle_; }
    bool isLoaded(int buildIndex) const;
    struct Loaded {
        int handle;
        int buildIndex;
        std::string name;
    };
    const std::vector<Loaded>& loaded() const { return loaded_; }

    // End of frame: applies queued loads and unloads in the order asked.
    void applyPending();

private:
    struct Pending {
        enum class Kind { Load, Unload } kind;
        int index;
        LoadMode mode;
        std::shared_ptr<AsyncLoad> async;
    };
    std::shared_ptr<const SceneDesc> read(int buildIndex);
    void activate(int buildIndex, LoadMode mode, const SceneDesc& desc);
    void unloadNow(int buildIndex);

    Engine& engine_;
    std::vector<SceneInfo> build_;
    std::optional<std::vector<std::string>> persistent_;
    std::vector<Pending> pending_;
    std::vector<Loaded> loaded_;
    int activeHandle_ = 0; // 0: objects made before any scene was loaded
    int nextHandle_ = 1;
};

} // namespace fc
