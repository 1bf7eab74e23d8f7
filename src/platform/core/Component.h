#pragma once
// A behaviour attached to a scene object. The engine calls its hooks at fixed points of the
// frame (see docs/architecture.md for the order); a component never owns a loop or thread.
//
// A component class declares itself with FC_COMPONENT(Type, Base) and defines
//   void Type::describe(fc::ClassBuilder<Type>& c) { c.field("speed", &Type::speed); c.op("Jump",
//   &Type::Jump); }
// in its .cpp: the one declaration of its fields and named operations.
#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

#include <memory>
#include <string_view>

namespace fc {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Contact;

class Component {
public:
    static constexpr const char* kClassName = "Component";

    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const ClassInfo& classInfo() const = 0;

    GameObject& gameObject() const { return *object_; }
    // False for a scratch copy (made to check a file's fields) that belongs to no object.
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;

    // The component's own switch; hooks run only while it and its object are active.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }
    bool isBeingDestroyed() const { return destroying_; }
    Handle<Component> handle() const {
        return Handle<Component>(const_cast<Component*>(this), life_);
    }
    template <class T>
    Handle<T> handleAs() {
        T* t = dynamic_cast<T*>(this);
        return t ? Handle<T>(t, life_) : Handle<T>();
    }

    // Timed sequences; see Sequence.h. Stopped when the component is disabled.
    uint64_t startSequence(Sequence sequence);
    void stopSequence(uint64_t id);
    void stopAllSequences();

    // Delayed call of one of this component's named operations after `delaySeconds` of game
    // time. An unknown name logs an error and schedules nothing.
    void invoke(std::string_view op, float delaySeconds, OpArg arg = {});
    // Cancels every pending delayed call of this component.
    void cancelInvokes();
    // Calls a named operation now; false (and an error line) when there is none.
    bool call(std::string_view op, const OpArg& arg = {});

    // ---- hooks -------------------------------------------------------------------------
    virtual void onCreate() {}  // once, at instantiation or the object's first activation
    virtual void onEnable() {}  // each time it becomes active and enabled
    virtual void onDisable() {} // each time it stops being active and enabled (and before destroy)
    virtual void onStart() {}   // once, before its first physics or frame hook
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onContactEnter(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactExit(const Contact&) {}
    virtual void onIkPass(int /*layer*/) {}
    virtual void onDestroy() {}
    virtual void onQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class SequenceRunner;
    friend class DelayedCalls;
    friend class SceneBuilder;

    GameObject* object_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool pendingStart_ = false;
    uint32_t activeIndex_ = 0;
    uint64_t liveOrder_ = 0; // when it last became live; sorts the hook lists
    int runningSequences_ = 0;
    uint32_t invokeEpoch_ = 0;
};

// The frame hooks a class overrides, so the engine walks each hook only over the
// components that have it. Hooks must be public for the check to see them.
enum HookBit : unsigned { kHookPhysicsStep = 1, kHookFrame = 2, kHookLateFrame = 4 };
template <class PhysicsStep, class Frame, class LateFrame>
constexpr unsigned hookBits() {
    using Plain = void (Component::*)(); // the type while no class below overrides it
    return (std::is_same_v<PhysicsStep, Plain> ? 0u : kHookPhysicsStep) |
           (std::is_same_v<Frame, Plain> ? 0u : kHookFrame) |
           (std::is_same_v<LateFrame, Plain> ? 0u : kHookLateFrame);
}

// The one ClassInfo of a component class, built on first use from Type::describe.
template <class T>
const ClassInfo& classOf() {
    static const ClassInfo info = [] {
        ClassInfo i(T::kClassName);
        using Base = typename T::Super;
        if constexpr (!std::is_same_v<Base, Component>) i.base = &classOf<Base>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            i.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        i.hooks = T::overriddenHooks();
        ClassBuilder<T> b(i);
        T::describe(b);
        return i;
    }();
    return info;
}

} // namespace fc

#define FC_COMPONENT(Type, Base)                                                                   \
public:                                                                                            \
    using Super = Base;                                                                            \
    using DeclaredComponent = Type;                                                                \
    static constexpr const char* kClassName = #Type;                                               \
    static const ::fc::ClassInfo& staticClass() {                                                  \
        return ::fc::classOf<Type>();                                                              \
    }                                                                                              \
    const ::fc::ClassInfo& classInfo() const override {                                            \
        return staticClass();                                                                      \
    }                                                                                              \
    static void describe(::fc::ClassBuilder<Type>& c);                                             \
    static constexpr unsigned overriddenHooks() {                                                  \
        return ::fc::hookBits<decltype(&Type::onPhysicsStep), decltype(&Type::onFrame),            \
                              decltype(&Type::onLateFrame)>();                                     \
    }                                                                                              \
                                                                                                   \
private:
