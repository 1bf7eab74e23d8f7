#pragma once
// The engine: scene objects and their components, the frame loop, time, sequences,
// delayed calls, random numbers, input, the settings store, scenes and device services.
// One engine runs at a time (Engine::current()); tests make one per test.
#include "platform/core/Application.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fc {

class SceneManager;
class TemplateLibrary;

struct EngineConfig {
    std::filesystem::path assetDir;  // scenes, templates and data files
    std::filesystem::path storeFile; // empty: an in-memory store
    uint64_t seed = 1;
};

// Points of the frame where backends (physics, animation, rendering, audio) plug in.
enum class Phase {
    PhysicsStep, // after the physics hooks of each step: simulate, then deliver callbacks
    Animation,   // after sequences and delayed calls: state machines, events, IK pass
    Render,      // after the late hooks: draw, audio update
    Count
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for static instance lookups; null when there is none.
    static Engine* current();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    SettingsStore& store() { return store_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateLibrary& templates() { return *templates_; }
    AppServices& app() { return *app_; }
    void setAppServices(std::unique_ptr<AppServices> app);
    SequenceRunner& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    const EngineConfig& config() const { return config_; }

    // One instance per engine of a platform service (tweens, physics world, audio...),
    // made on first use as T(Engine&) and destroyed after every object is gone.
    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it == services_.end())
            it = services_.emplace(typeid(T), std::make_shared<T>(*this)).first;
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs one frame of `realSeconds` real time (see docs/architecture.md for the order).
    void frame(float realSeconds);
    int addSystem(Phase phase, std::function<void()> fn);
    void removeSystem(int id);

    // ---- objects -----------------------------------------------------------------------
    // A new active object in the active scene (or under `parent`).
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Copies a template; the copy is named after it + "(Clone)". Without a pose it keeps the
    // template's own position and rotation.
    GameObject* instantiate(const TemplateRef& t, Transform* parent = nullptr);
    GameObject* instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Destroys at the end of this frame (or after `delaySeconds` of game time): disable
    // hooks first, then destroy hooks; no other hook of it runs after the request.
    void destroy(GameObject* object, float delaySeconds = 0);
    void destroy(Component* component);
    // Keeps a root object (and its children) through replacing scene loads.
    void keepAcrossLoads(GameObject* object);

    // ---- queries (loaded scenes, in load order) -----------------------------------------
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }
    Component* findFirst(const ClassInfo& type, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findObject(std::string_view name, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Runs every live component's quit hook.
    void quit();

    // ---- internal (GameObject, Component, SceneManager) ---------------------------------
    void refreshComponent(Component& c);
    GameObject* newObject(std::string name, int scene);
    // Destroys every object of a scene now (scene unloads, replacing loads).
    void destroySceneObjects(int scene);
    // Applies queued destroys; runs at the end of the frame.
    void applyDestroys();
    static constexpr int kPersistentScene = -1;

private:
    void addActive(Component& c);
    void removeActive(Component& c);
    void runPendingStarts();
    void compactActive();
    void fireDelayedDestroys();
    void runSystems(Phase phase);
    void destroyNow(std::vector<GameObject*> roots, std::vector<Component*> components);
    template <class Hook>
    void forEachLive(Hook hook);
    // Started live components that override one frame hook, in the order they became live.
    struct HookEntry {
        Component* c; // null: removed, compacted at the end of the frame
        uint64_t order;
    };
    struct HookList {
        std::vector<HookEntry> entries;
        size_t holes = 0;
    };
    template <class Hook>
    void walk(HookList& list, Hook hook);
    template <class Edit>
    void forHookLists(const Component& c, Edit edit);
    void addHooks(Component& c);
    void removeHooks(Component& c);

    EngineConfig config_;
    Engine* previous_ = nullptr;
    Time time_;
    Random random_;
    Input input_;
    SettingsStore store_;
    std::unique_ptr<AppServices> app_;
    SequenceRunner sequences_;
    DelayedCalls delayedCalls_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateLibrary> templates_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> active_;
    size_t activeHoles_ = 0;
    uint64_t liveCount_ = 0;
    uint64_t objectCount_ = 0;
    HookList physicsHooks_, frameHooks_, lateHooks_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct TimedDestroy {
        double due;
        Handle<GameObject> object;
    };
    std::vector<TimedDestroy> timedDestroys_;
    double accumulator_ = 0;
    struct System {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    int nextSystemId_ = 1;
    // Last member: destroyed first, after the destructor has destroyed every object.
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

} // namespace fc
