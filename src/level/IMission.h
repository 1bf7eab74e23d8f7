#pragma once
// The mission contract: what tasks, the gameplay screen, the hero, the world and the vehicles
// tell the running mission script. Declared here so that no folder below missions/ includes
// it; the story scripts, the taxi mission and the tutorial implement it.
#include "platform/core/Reflection.h"

#include <string_view>

namespace fc {
class GameObject;
}

class IMission {
public:
    // Only TaskisCompleted has callers; the other three are part of the contract, and
    // implementers give them no behaviour.
    virtual void TaskisStarted() {}
    virtual void TaskisCompleted() = 0;
    virtual void TaskIsFailed() {}
    virtual void TaskTimeIsUp() {}

protected:
    ~IMission() = default;
};

// Registers the four contract operations by name (delayed calls, scene bindings, the runner).
template <class T>
void describeMission(fc::ClassBuilder<T>& c) {
    c.op("TaskisStarted", &T::TaskisStarted);
    c.op("TaskisCompleted", &T::TaskisCompleted);
    c.op("TaskIsFailed", &T::TaskIsFailed);
    c.op("TaskTimeIsUp", &T::TaskTimeIsUp);
}

// The four ways a caller finds the mission script it reports to; each is null when there is
// none (the caller then logs and skips its report).
namespace missions {
// The IMission on the object itself (the gameplay screen's `currentMission`).
IMission* on(const fc::GameObject* object);
// The IMission on the root object of the caller's hierarchy.
IMission* onRoot(const fc::GameObject& caller);
// The nearest IMission on the caller or its ancestors.
IMission* nearest(const fc::GameObject& caller);
// The IMission on the caller's direct parent.
IMission* onParent(const fc::GameObject& caller);

// TaskisCompleted on `mission`, or an error line naming `who` when there is none.
void reportCompleted(IMission* mission, const fc::GameObject& who, std::string_view lookup);
} // namespace missions
