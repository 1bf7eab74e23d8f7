/*
 * Delivers an animation event to an object's listeners in two passes: handles are gathered first,
 * then the components that are still alive and active get called.
 */
#include "platform/core/AnimationEventListener.h"

#include "platform/core/GameObject.h"

#include <vector>

namespace fc {

int notifyAnimationEvent(GameObject& object, std::string_view function) {
    // Snapshot: a listener may add or remove components.
    std::vector<Handle<Component>> listeners;
    for (Component* c : object.getComponents<Component>())
        if (dynamic_cast<AnimationEventListener*>(c)) listeners.push_back(c->handle());
    int acted = 0;
    for (auto& h : listeners) {
        Component* c = h.get();
        // Checked at call time, because an earlier listener may have disabled this one.
        if (c && c->isActiveAndEnabled() &&
            dynamic_cast<AnimationEventListener*>(c)->onAnimationEvent(function))
            ++acted;
    }
    return acted;
}

} // namespace fc
