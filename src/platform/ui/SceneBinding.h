#pragma once
// A scene-level link from an event to named operations: the one binding system, beside the
// buttons' click lists (both call through UiCall). Sources:
//   "trigger"        a collider enters a trigger on this object (filtered by tag and name;
//                    `ignoreTag` leaves one tag out, e.g. the hero's);
//   "triggerExit"    the same, when it leaves;
//   "timer"          `seconds` of game time after the binding comes on (again each time it
//                    comes on; every `seconds` while live with `repeat`);
//   "enabled"        the object (or this component) comes on;
//   "disabled"       it goes off (not when it is destroyed or its scene unloads);
//   "animationEvent" an animation event named `event` reaches this object (an Animator clip
//                    event or a LegacyAnimation event).
// `once` makes it fire at most once for the life of the component. Each firing is traced as
// "binding".
#include "platform/core/AnimationEventListener.h"
#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

#include <string>
#include <vector>

namespace fc {

enum class BindingSource : int32_t {
    Trigger,
    TriggerExit,
    Timer,
    Enabled,
    Disabled,
    AnimationEvent
};

template <>
struct EnumNames<BindingSource> {
    static constexpr const char* names[] = {"trigger", "triggerExit", "timer",
                                            "enabled", "disabled",    "animationEvent"};
};

class SceneBinding : public Component, public AnimationEventListener {
    FC_COMPONENT(SceneBinding, Component)
public:
    BindingSource source = BindingSource::Trigger;
    std::string tag;       // trigger sources: only colliders whose object has this tag
    std::string name;      // trigger sources: only colliders whose object has this name
    std::string ignoreTag; // trigger sources: never colliders whose object has this tag
    float seconds = 0;     // timer
    bool repeat = false;   // timer: again every `seconds`
    std::string event;     // animationEvent: the event's function name
    bool once = false;
    std::vector<UiCall> calls;

    int32_t fired() const { return fired_; }
    // Fires now (the runner's `call SceneBinding.Fire` and tests), filters aside.
    void Fire();

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    bool onAnimationEvent(std::string_view function) override;

private:
    bool accepts(const Collider& other) const;
    Sequence timer();

    int32_t fired_ = 0;
    uint64_t timer_ = 0;
};

} // namespace fc
