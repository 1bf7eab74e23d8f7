/*
 * Scene objects own their components and cache whether they and all their ancestors are active. A
 * change of the active flag or the parent ends in refreshHierarchy, which hands each component to
 * the engine and then walks down to the children. While an object is being constructed, these
 * changes only record state and run no hooks. The rest turns object and component references into
 * JSON, reads object references back, and delivers named operations to components.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace fc {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() {
    // Cleared before the components go, so a handle to this object read from a component's
    // destructor already gives null.
    life_->alive = false;
    components_.clear();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logError("\"" + name + "\": layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    transform_.notifyWatchers();
}

bool GameObject::survivesSceneLoads() const {
    return scene_ == Engine::kPersistentScene;
}

// Under an inactive parent only the object's own flag changes: refreshHierarchy finds the same
// effective state and returns before any hook runs. A root counts as having an active parent.
void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (constructing_) return;
    const Transform* p = transform_.parent();
    refreshHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk, since children take nothing else from above and so cannot
    // change either.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, so a hook that asks sees the new state and a nested change
    // starts from it.
    activeInHierarchy_ = now;
    // Hooks may add components or change activation; re-read state as we go.
    for (size_t i = 0; i < components_.size(); ++i)
        engine_.refreshComponent(*components_[i]);
    // The children as they were before the hooks ran, on a stack shared by the nested
    // calls, so switching a pooled object on allocates nothing once it has grown.
    static thread_local std::vector<Transform*> pending;
    // Each call owns the range from base to end and trims back to base when done. With three
    // children the outer call holds 0..2; a child with two children of its own uses 3..4, then
    // cuts the size back to 3. Indexes are used because nested growth may move the storage.
    const size_t base = pending.size();
    pending.insert(pending.end(), transform_.children().begin(), transform_.children().end());
    const size_t end = pending.size();
    // A child that a hook has moved to another parent is skipped, and the active state is read
    // afresh in case a hook changed it.
    for (size_t i = base; i < end; ++i)
        if (Transform* c = pending[i]; c->parent() == &transform_)
            c->gameObject().refreshHierarchy(activeInHierarchy_);
    pending.resize(base);
}

// An object without a parent keeps its scene. Under a parent it takes the parent's scene, and so
// do all its descendants, because each object stores its own scene number.
void GameObject::onParentChanged() {
    const Transform* p = transform_.parent();
    const int newScene = p ? p->gameObject().scene_ : scene_;
    if (newScene != scene_) {
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->scene_ = newScene;
            for (Transform* c : o->transform_.children())
                stack.push_back(&c->gameObject());
        }
    }
    if (!constructing_) refreshHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before the refresh below, which can run hooks that reach for their
    // object.
    c->object_ = this;
    components_.push_back(std::move(component));
    if (!constructing_) engine_.refreshComponent(*c);
    return c;
}

Component* GameObject::addComponent(const ClassInfo& type) {
    if (!type.create) {
        logError("cannot add " + type.name + ": it is abstract");
        return nullptr;
    }
    return addComponent(type.create());
}

Component* GameObject::getComponent(const ClassInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroying_ && c->classInfo().isA(type)) return c.get();
    return nullptr;
}

GameObject* GameObject::child(size_t index) const {
    Transform* t = transform_.child(index);
    return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::child(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace fc

namespace fc {

// Gives JSON null for a null pointer or an object whose life token is cleared.
json saveObjectRef(const GameObject* o) {
    if (!o || !o->handle()) return nullptr;
    const Vec3 p = o->transform().position();
    json j = {
        {"name", o->name}, {"active", o->activeInHierarchy()}, {"position", saveFloats(&p.x, 3)}};
    // A text widget's words, so watch paths and traces can read what the player sees.
    for (const auto& c : o->components()) {
        const auto* text = c->classInfo().findField("text");
        if (text && text->type == "string") {
            j["text"] = text->save(*c);
            break;
        }
    }
    return j;
}

json saveComponentRef(const Component* c) {
    if (!c || !c->handle()) return nullptr;
    json j = saveObjectRef(&c->gameObject());
    j["enabled"] = c->enabled();
    return j;
}

Component* findComponentOn(GameObject* o, const std::function<bool(Component*)>& test) {
    for (const auto& c : o->components())
        if (!c->isBeingDestroyed() && test(c.get())) return c.get();
    return nullptr;
}

// A reference that fails to resolve leaves the handle as it was, while an explicit null empties
// it.
void Codec<Handle<GameObject>>::load(Handle<GameObject>& h, const json& j, const LoadContext& c,
                                     const std::string& p) {
    bool ok = false;
    GameObject* o = resolveRef(j, c, p, ok);
    if (ok) h = o ? o->handle() : Handle<GameObject>();
}

Handle<Component> handleOf(Component* c) {
    return c ? c->handle() : Handle<Component>();
}

int GameObject::sendMessage(std::string_view op, const OpArg& arg) {
    // Snapshot: a receiver may add or remove components.
    std::vector<Handle<Component>> targets;
    for (const auto& c : components_)
        if (!c->destroying_ && c->classInfo().findOp(op)) targets.push_back(c->handle());
    int received = 0;
    // A target destroyed by an earlier receiver reads as null here and is neither called nor
    // counted.
    for (auto& h : targets)
        if (Component* c = h.get()) {
            c->call(op, arg);
            ++received;
        }
    if (traceEnabled())
        trace("message", {{"object", name},
                          {"op", std::string(op)},
                          {"arg", describeOpArg(arg)},
                          {"received", received}});
    if (received == 0) logInfo(name + ": nobody receives \"" + std::string(op) + "\"");
    return received;
}

} // namespace fc
