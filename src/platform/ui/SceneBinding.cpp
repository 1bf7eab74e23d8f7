/*
 * Connects one chosen kind of event to a list of calls. Each event handler tests whether its event
 * is the selected source and, if so, ends in Fire, which runs the calls in order. The timer source
 * runs as a coroutine started on enable. The count in fired_ limits a binding marked once,
 * whichever way Fire is reached.
 */
#include "platform/ui/SceneBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"

namespace fc {

void SceneBinding::describe(ClassBuilder<SceneBinding>& c) {
    c.field("source", &SceneBinding::source);
    c.field("tag", &SceneBinding::tag);
    c.field("name", &SceneBinding::name);
    c.field("ignoreTag", &SceneBinding::ignoreTag);
    c.field("seconds", &SceneBinding::seconds);
    c.field("repeat", &SceneBinding::repeat);
    c.field("event", &SceneBinding::event);
    c.field("once", &SceneBinding::once);
    c.field("calls", &SceneBinding::calls);
    c.op("Fire", &SceneBinding::Fire);
}

void SceneBinding::Fire() {
    if (once && fired_ > 0) return;
    // Counted before the calls run, so a call that leads back to Fire finds a once binding already
    // spent.
    ++fired_;
    // The enum value indexes the names table, so both must keep the same order.
    if (traceEnabled())
        trace("binding", {{"object", gameObject().name},
                          {"source", EnumNames<BindingSource>::names[static_cast<int>(source)]},
                          {"calls", calls.size()}});
    // Copies: a call may destroy this binding.
    const std::vector<UiCall> due = calls;
    GameObject& self = gameObject();
    // Tested before each call, so the rest are dropped once this component is gone.
    Handle<Component> alive = handle();
    for (const UiCall& c : due) {
        if (!alive) return;
        invokeUiCall(c, self);
    }
}

Sequence SceneBinding::timer() {
    // With repeat and 2 seconds it fires at 2, 4, 6; with 0 seconds it fires once and ends, even
    // with repeat set.
    do {
        co_await WaitSeconds{seconds};
        Fire();
    } while (repeat && seconds > 0 && !(once && fired_ > 0));
}

void SceneBinding::onEnable() {
    if (source == BindingSource::Enabled) Fire();
    if (source != BindingSource::Timer) return;
    if (seconds < 0) {
        logError("SceneBinding on \"" + gameObject().name + "\": timer seconds " +
                 std::to_string(seconds) + " is negative; read as 0");
        seconds = 0;
    }
    timer_ = startSequence(timer());
}

void SceneBinding::onDisable() {
    timer_ = 0; // disabling stops the timer sequence
    if (source == BindingSource::Disabled && !isBeingDestroyed() &&
        !gameObject().isBeingDestroyed())
        Fire();
}

// An empty filter lets everything through, and ignoreTag wins over tag.
bool SceneBinding::accepts(const Collider& other) const {
    const GameObject& o = other.gameObject();
    if (!ignoreTag.empty() && o.compareTag(ignoreTag)) return false;
    if (!tag.empty() && !o.compareTag(tag)) return false;
    return name.empty() || o.name == name;
}

void SceneBinding::onTriggerEnter(Collider& other) {
    if (source == BindingSource::Trigger && accepts(other)) Fire();
}

void SceneBinding::onTriggerExit(Collider& other) {
    if (source == BindingSource::TriggerExit && accepts(other)) Fire();
}

bool SceneBinding::onAnimationEvent(std::string_view function) {
    if (source != BindingSource::AnimationEvent || function != event) return false;
    // A matching event reports true even when once keeps Fire from doing anything.
    Fire();
    return true;
}

} // namespace fc
