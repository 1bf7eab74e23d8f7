#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace fc {

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    // Layers are 0..31; anything else logs an error and leaves the layer unchanged.
    void setLayer(int layer);
    bool compareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    int scene() const { return scene_; }
    Handle<GameObject> handle() const {
        return Handle<GameObject>(const_cast<GameObject*>(this), life_);
    }
    bool isBeingDestroyed() const { return destroying_; }
    bool survivesSceneLoads() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the creation, enable and disable hooks of every component whose state changes,
    // in this object and its children.
    void setActive(bool active);

    // Components. addComponent runs the new component's creation and enable hooks at once
    // when the object is active.
    Component* addComponent(std::unique_ptr<Component> component);
    Component* addComponent(const ClassInfo& type);
    template <class T>
    T* addComponent() {
        // Without its own FC_COMPONENT a class would pass as its base, hooks included.
        static_assert(std::is_same_v<typename T::DeclaredComponent, T>,
                      "a component class declares FC_COMPONENT");
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    Component* getComponent(const ClassInfo& type) const;
    // Calls the named operation on every component of this object that has one, disabled
    // ones included (a dormant freeze component still takes its call), for callers that
    // reach a class another folder owns by name. Traced as "message"; returns
    // how many components received it (none is logged as information, not an error).
    int sendMessage(std::string_view op, const OpArg& arg = {});
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // This object or its nearest ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    // This object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* c = getComponent<T>()) return c;
        for (const Transform* ch : transform_.children())
            if (T* c = ch->gameObject().getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // On the root of this object's hierarchy.
    template <class T>
    T* getComponentInRoot() const {
        return const_cast<Transform&>(transform_).root()->gameObject().getComponent<T>();
    }
    // Direct child by index or by name ("a/b" walks down); null when missing.
    GameObject* child(size_t index) const;
    GameObject* child(std::string_view path) const;

    // Rises with each object made: the order of the engine's object list.
    uint64_t creationOrder() const { return serial_; }

    // Internal: refreshes activation after the parent changed.
    void onParentChanged();

private:
    friend class Engine;
    friend class SceneBuilder;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : getComponents<T>())
            out.push_back(c);
        for (const Transform* ch : transform_.children())
            ch->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void refreshHierarchy(bool parentActive);

    Engine& engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    int layer_ = 0;
    int scene_ = 0;
    uint64_t serial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool constructing_ = false; // being built from a file: hooks wait for activation
};

} // namespace fc
