#pragma once
// A component that hears every animation event reaching its object, whatever operations it
// has: scene bindings listen this way. Animators and legacy animations tell their object's
// listeners after calling the event's operation.
#include <string_view>

namespace fc {

class GameObject;

class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    // True when this listener acted on the event.
    virtual bool onAnimationEvent(std::string_view function) = 0;
};

// Tells the live listeners on `object`; the number that acted.
int notifyAnimationEvent(GameObject& object, std::string_view function);

} // namespace fc
