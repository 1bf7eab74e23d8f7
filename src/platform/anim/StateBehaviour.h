#pragma once
// Code attached to a state of an animation controller: entered when the state starts
// playing, updated on every animation update while it plays (also while it blends out),
// left when it stops playing. Controllers name behaviours by type with their fields:
//   "behaviours": [{"type": "keepBool", "boolName": "CanMove", "status": true}]
// and each animator gets its own instances.
#include "platform/core/Reflection.h"

#include <memory>
#include <string>

namespace fc {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    int layer = 0;
    float normalizedTime = 0; // whole loops plus the fraction of the current one
    float length = 1;         // seconds of the state's clip
    float speed = 1;
    bool loop = true;
};

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void onStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void onStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

using StateBehaviourFactory =
    std::function<std::unique_ptr<StateBehaviour>(const json& fields, const LoadContext& context)>;

void registerStateBehaviourFactory(const std::string& type, StateBehaviourFactory factory);
// A new behaviour of that type with `fields` applied; null (and an error in `context`) when
// the type is unknown.
std::unique_ptr<StateBehaviour> makeStateBehaviour(const std::string& type, const json& fields,
                                                   const LoadContext& context);

// T declares its fields like a record: static void describe(fc::RecordBuilder<T>&).
template <class T>
void registerStateBehaviour(const std::string& type) {
    registerStateBehaviourFactory(type, [](const json& fields, const LoadContext& c) {
        auto b = std::make_unique<T>();
        Codec<T>::load(*b, fields, c, "fields");
        return std::unique_ptr<StateBehaviour>(std::move(b));
    });
}

} // namespace fc
