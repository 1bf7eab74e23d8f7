/*
 * Runs the frame and decides when each component's hooks are called. refreshComponent turns
 * components live or not; a newly live one waits in pendingStart_ until runPendingStarts starts it
 * and enters it in the hook lists that frame walks. Removal only blanks a slot, so walks keep
 * their place until compactActive closes the gaps at the frame's end. Destruction has two stages:
 * destroy marks and queues, then applyDestroys runs the last hooks and frees the memory.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace fc {
namespace {
// Each engine saves the previous value and puts it back when destroyed, so nested engines must be
// destroyed in reverse order of creation.
Engine* gCurrent = nullptr;
} // namespace

Engine* Engine::current() {
    return gCurrent;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), previous_(gCurrent), random_(config_.seed),
      store_(config_.storeFile), app_(std::make_unique<AppServices>()), sequences_(time_),
      delayedCalls_(time_), scenes_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<TemplateLibrary>(config_.assetDir / "templates")) {
    gCurrent = this;
    store_.setLogger(
        [](bool isError, const std::string& m) { isError ? logError(m) : logInfo(m); });
    store_.setObserver([](const StoreEvent& e) {
        // Indexed by the numeric value of the event's op, so the order must match that enum.
        static constexpr const char* kOps[] = {"set", "flush", "recover"};
        nlohmann::json f{{"op", kOps[static_cast<int>(e.op)]}};
        if (!e.key.empty()) f["key"] = e.key;
        if (!e.value.is_null()) f["value"] = e.value;
        trace("store", std::move(f));
    });
    input_.setLogger([](const std::string& m) { logError(m); });
}

Engine::~Engine() {
    // Destroy hooks may destroy or even create objects; a few rounds settle it.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        std::vector<GameObject*> roots;
        for (const auto& o : objects_)
            if (!o->transform().parent()) roots.push_back(o.get());
        for (GameObject* r : roots)
            destroy(r);
        applyDestroys();
    }
    // Restored last, so destroy hooks run above still find this engine through current().
    gCurrent = previous_;
}

// Null keeps the present services, so app_ can be used without a check.
void Engine::setAppServices(std::unique_ptr<AppServices> app) {
    if (app) app_ = std::move(app);
}

int Engine::addSystem(Phase phase, std::function<void()> fn) {
    systems_.push_back({nextSystemId_, phase, std::move(fn)});
    return nextSystemId_++;
}

void Engine::removeSystem(int id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::runSystems(Phase phase) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) systems_[i].fn();
}

template <class Hook>
void Engine::forEachLive(Hook hook) {
    // Components enabled during the walk join at the end; removed ones leave a hole.
    for (size_t i = 0; i < active_.size(); ++i) {
        Component* c = active_[i];
        // A live component still waiting for its start is already in active_ but is passed over.
        if (c && c->started_) hook(*c);
    }
}

template <class Hook>
void Engine::walk(HookList& list, Hook hook) {
    // Entries added during the walk join at the end; removed ones leave a hole.
    for (size_t i = 0; i < list.entries.size(); ++i)
        if (Component* c = list.entries[i].c) hook(*c);
}

// Applies the edit to the lists named by the class's hook bits: 3 (1 | 2) touches the physics and
// frame lists and leaves the late one alone.
template <class Edit>
void Engine::forHookLists(const Component& c, Edit edit) {
    const unsigned bits = c.classInfo().hooks;
    for (auto [bit, list] :
         {std::pair{kHookPhysicsStep, &physicsHooks_}, std::pair{kHookFrame, &frameHooks_},
          std::pair{kHookLateFrame, &lateHooks_}})
        if (bits & bit) edit(*list);
}

void Engine::addHooks(Component& c) {
    forHookLists(c, [&c](HookList& list) {
        // Entries stay sorted by liveOrder_: with 3 and 7 present, a component of order 5 goes
        // between them.
        auto& e = list.entries;
        // Usually the newest; a component started late goes back to its place by liveness.
        auto at = std::upper_bound(e.begin(), e.end(), c.liveOrder_,
                                   [](uint64_t o, const HookEntry& x) { return o < x.order; });
        e.insert(at, {&c, c.liveOrder_});
    });
}

void Engine::removeHooks(Component& c) {
    forHookLists(c, [&c](HookList& list) {
        auto& e = list.entries;
        // Blanked entries keep their order value, so the binary search stays valid with holes in
        // the list.
        auto at = std::lower_bound(e.begin(), e.end(), c.liveOrder_,
                                   [](const HookEntry& x, uint64_t o) { return x.order < o; });
        if (at != e.end() && at->c == &c) {
            at->c = nullptr;
            ++list.holes;
        }
    });
}

void Engine::frame(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    ++time_.frameCount;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // Game time follows timeScale, unscaled time does not: 0.02 s at scale 0.5 adds 0.01 to time
    // and 0.02 to unscaledTime. A negative scale counts as a pause.
    const float scaled = realSeconds * std::max(0.0f, time_.timeScale);
    time_.deltaTime = scaled;
    time_.time += scaled;

    input_.poll();
    // Must come before the physics steps, so that onStart precedes a component's first physics or
    // frame hook.
    runPendingStarts();

    // Physics runs in whole fixed steps and the rest carries over: with a step of 0.02 and 0.05
    // accumulated, two steps run and 0.01 waits for the next frame.
    accumulator_ += scaled;
    int steps = 0;
    const float step = time_.fixedDeltaTime;
    while (step > 0 && accumulator_ >= step) {
        if (steps == time_.maxStepsPerFrame) {
            // With a step of 0.02, a cap of 3 and 0.09 accumulated, 0.03 is left after three steps
            // and fmod keeps 0.01. Without the cap, a slow frame would demand ever more steps.
            accumulator_ = std::fmod(accumulator_, static_cast<double>(step)); // drop the backlog
            break;
        }
        time_.inPhysicsStep = true;
        // Hooks that read deltaTime during a step get the fixed step; the frame's own value
        // returns after the loop. time_.time does not move between steps.
        time_.deltaTime = step;
        walk(physicsHooks_, [](Component& c) { c.onPhysicsStep(); });
        runSystems(Phase::PhysicsStep);
        time_.inPhysicsStep = false;
        accumulator_ -= step;
        ++steps;
    }
    time_.deltaTime = scaled;

    walk(frameHooks_, [](Component& c) { c.onFrame(); });
    sequences_.resume();
    // Before the delayed calls, so an object whose time is up this frame no longer receives them.
    fireDelayedDestroys();
    delayedCalls_.fire();
    runSystems(Phase::Animation);
    walk(lateHooks_, [](Component& c) { c.onLateFrame(); });
    runSystems(Phase::Render);
    sequences_.resumeEndOfFrame();
    // Frees what this frame queued before a pending scene change is applied; the second call
    // handles destroys queued during that change.
    applyDestroys();
    scenes_->applyPending();
    applyDestroys();
    // No walk is in progress here, so entries may move.
    compactActive();
}

void Engine::runPendingStarts() {
    // A first-frame hook may enable more components; they start in this pass too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        c->pendingStart_ = false;
        // A component disabled before its start is skipped with started_ still false. As its
        // pending flag is now clear, the next enable queues it again.
        if (c->live_ && !c->started_ && !c->destroying_) {
            c->started_ = true;
            addHooks(*c); // before the hook, which may disable it again
            c->onStart();
        }
    }
    pendingStart_.clear();
}

void Engine::addActive(Component& c) {
    c.activeIndex_ = static_cast<uint32_t>(active_.size());
    // Renewed on each activation, so a component that is disabled and enabled again moves behind
    // the others in hook order.
    c.liveOrder_ = ++liveCount_;
    active_.push_back(&c);
    // A component that has not started yet is left out; runPendingStarts adds it.
    if (c.started_) addHooks(c);
}

void Engine::removeActive(Component& c) {
    // Makes repeated removal harmless: destroy, refreshComponent and destroyNow may all come here
    // for one component, and its old index may by then hold null or another component.
    if (c.activeIndex_ < active_.size() && active_[c.activeIndex_] == &c) {
        active_[c.activeIndex_] = nullptr;
        ++activeHoles_;
        if (c.started_) removeHooks(c);
    }
}

void Engine::compactActive() {
    for (HookList* list : {&physicsHooks_, &frameHooks_, &lateHooks_})
        if (list->holes) {
            std::erase_if(list->entries, [](const HookEntry& e) { return !e.c; });
            list->holes = 0;
        }
    if (!activeHoles_) return;
    std::erase(active_, nullptr);
    // Indices must follow the shift: after {A, null, B} closes up, B moves from 2 to 1, and
    // removeActive would miss it under the old index.
    for (size_t i = 0; i < active_.size(); ++i)
        active_[i]->activeIndex_ = static_cast<uint32_t>(i);
    activeHoles_ = 0;
}

// Brings a component's live state in line with its own switch and its object's activity. It does
// nothing when they already agree, so it can be called after any change.
void Engine::refreshComponent(Component& c) {
    GameObject& o = *c.object_;
    if (c.destroying_ || o.constructing_) return;
    if (o.activeInHierarchy_ && !c.created_) {
        // Set before the hook, so a refresh triggered from inside onCreate does not run it a
        // second time.
        c.created_ = true;
        c.onCreate();
        if (c.destroying_) return; // a duplicate that removed itself runs no later hook
    }
    // Worked out after onCreate, which may have switched the component or its object off.
    const bool want = o.activeInHierarchy_ && c.enabled_ && c.created_;
    if (want == c.live_) return;
    if (want) {
        c.live_ = true;
        addActive(c);
        c.onEnable();
        // onEnable may have disabled the component again. The pending flag keeps one that is
        // toggled before its start from being queued twice.
        if (c.live_ && !c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStart_.push_back(c.handle());
        }
    } else {
        // Cleared before onDisable, so a nested refresh from the hook sees the component as
        // already off.
        c.live_ = false;
        removeActive(c);
        sequences_.stopAll(&c);
        c.onDisable();
    }
}

GameObject* Engine::newObject(std::string name, int scene) {
    // Objects are held by pointer, so their addresses survive growth of the list.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    o->scene_ = scene;
    o->serial_ = ++objectCount_;
    return o;
}

GameObject* Engine::createObject(std::string name, Transform* parent) {
    GameObject* o =
        newObject(std::move(name), parent ? parent->gameObject().scene_ : scenes_->activeHandle());
    // Holds back activation while the parent is set; refreshHierarchy then settles the active
    // state once, with the object in its final place.
    o->constructing_ = true;
    if (parent) o->transform().setParent(parent, false);
    o->constructing_ = false;
    o->refreshHierarchy(parent ? parent->gameObject().activeInHierarchy_ : true);
    return o;
}

GameObject* Engine::instantiate(const TemplateRef& t, Transform* parent) {
    if (!t.desc) {
        logError("instantiate: the template \"" + t.name + "\" is not set");
        return nullptr;
    }
    return SceneBuilder(*this).instantiate(*t.desc, parent, nullptr);
}

GameObject* Engine::instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    if (!t.desc) {
        logError("instantiate: the template \"" + t.name + "\" is not set");
        return nullptr;
    }
    const Pose pose{position, rotation};
    return SceneBuilder(*this).instantiate(*t.desc, parent, &pose);
}

void Engine::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0) {
        // Until it is due the object stays fully alive, and it is held by handle because it may be
        // destroyed earlier by other means.
        timedDestroys_.push_back({time_.time + delaySeconds, object->handle()});
        return;
    }
    // From now on no hook of the subtree runs, except disable and destroy at the frame's end.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (const auto& c : g->components()) {
            c->destroying_ = true;
            // live_ is left true on purpose: destroyNow reads it to tell which components still
            // need their onDisable.
            removeActive(*c);
            sequences_.stopAll(c.get());
        }
        for (Transform* ch : g->transform().children())
            stack.push_back(&ch->gameObject());
    }
    // Only the top object is queued; destroyNow walks the subtree again and so includes children
    // attached in the meantime.
    destroyQueue_.push_back(object->handle());
}

void Engine::destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    removeActive(*component);
    sequences_.stopAll(component);
    componentDestroyQueue_.push_back(component->handle());
}

void Engine::fireDelayedDestroys() {
    if (timedDestroys_.empty()) return;
    // Gathered first and destroyed afterwards. The pointers stay valid because destroy only marks
    // and queues.
    std::vector<GameObject*> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
        if (d.due > time_.time) return false;
        if (GameObject* o = d.object.get()) due.push_back(o);
        return true;
    });
    for (GameObject* o : due)
        destroy(o);
}

void Engine::applyDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        for (auto& h : destroyQueue_)
            if (GameObject* o = h.get()) roots.push_back(o);
        std::vector<Component*> comps;
        for (auto& h : componentDestroyQueue_)
            if (Component* c = h.get()) comps.push_back(c);
        // Emptied before the hooks run, so whatever they destroy lands in fresh queues and is
        // handled by the next turn of the loop.
        destroyQueue_.clear();
        componentDestroyQueue_.clear();
        destroyNow(std::move(roots), std::move(comps));
    }
}

// Only roots are queued, since their subtrees follow. Objects moved to kPersistentScene no longer
// match and survive.
void Engine::destroySceneObjects(int scene) {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->scene_ == scene && !o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots)
        destroy(r);
    applyDestroys();
}

// Works in strict stages: collect the subtrees, run the disable hooks, then the destroy hooks, and
// free memory last. Hooks can thus still reach the other objects being destroyed with them.
void Engine::destroyNow(std::vector<GameObject*> roots, std::vector<Component*> components) {
    // Every object of the subtrees, parents before children.
    std::vector<GameObject*> doomed;
    std::unordered_set<GameObject*> seen;
    for (GameObject* r : roots) {
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // An object can be reached twice, as when a child was queued and then its parent; the
            // set lets it in once.
            if (!g->life_->alive || !seen.insert(g).second) continue;
            g->destroying_ = true;
            doomed.push_back(g);
            const auto& ch = g->transform().children();
            // Pushed in reverse so that the stack yields children in their own order.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
    std::vector<Component*> leaving = std::move(components);
    for (GameObject* g : doomed)
        for (const auto& c : g->components())
            leaving.push_back(c.get());

    for (Component* c : leaving) {
        c->destroying_ = true;
        removeActive(*c);
        if (c->live_) {
            c->live_ = false;
            sequences_.stopAll(c);
            c->onDisable();
        }
    }
    for (Component* c : leaving) {
        // Components whose object was never active had no onCreate, so they get no onDestroy
        // either.
        if (c->created_) c->onDestroy();
        sequences_.stopAll(c);
        c->life_->alive = false;
    }
    // Components destroyed on their own leave their objects now.
    for (Component* c : leaving) {
        GameObject& o = *c->object_;
        // Components of an object that is itself being destroyed are freed along with it.
        if (o.destroying_) continue;
        std::erase_if(o.components_,
                      [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    if (doomed.empty()) return;
    for (GameObject* g : doomed) {
        g->life_->alive = false;
        // Only the top of a doomed subtree can have a surviving parent; it is detached so that
        // parent keeps no pointer to freed memory.
        if (Transform* p = g->transform().parent(); p && !p->gameObject().destroying_) {
            g->constructing_ = true; // detaching must not run activation hooks
            g->transform().setParent(nullptr, true);
        }
    }
    // Objects created by the hooks above have live tokens and stay.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->life_->alive; });
}

void Engine::keepAcrossLoads(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform().root();
    if (root != &object->transform())
        logError("\"" + object->name + "\" is not a root object; keeping its root \"" +
                 root->gameObject().name + "\" across scene loads");
    std::vector<GameObject*> stack{&root->gameObject()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The whole tree is marked, so a child detached later is still kept. createObject gives
        // new children their parent's scene, which covers those added afterwards.
        g->scene_ = kPersistentScene;
        for (Transform* c : g->transform().children())
            stack.push_back(&c->gameObject());
    }
}

// Scans in list order, where newObject appends, so the oldest match wins. Objects marked by
// destroy are hidden at once, although they exist until the queue is applied.
Component* Engine::findFirst(const ClassInfo& type, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (Component* c = o->getComponent(type)) return c;
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

GameObject* Engine::findObject(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && (includeInactive || o->activeInHierarchy_) && o->name == name)
            return o.get();
    return nullptr;
}

// Components hear of the quit before the services do. Nothing is destroyed here; that is left to
// the destructor.
void Engine::quit() {
    forEachLive([](Component& c) { c.onQuit(); });
    app_->quit();
}

} // namespace fc
