/*
 * Turns the time since enabling into an eased position on the path of the VirtualCamera beside it;
 * without that component it does nothing.
 */
#include "content/city/CameraFlight.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace fc {

void CameraFlight::describe(ClassBuilder<CameraFlight>& c) {
    c.field("duration", &CameraFlight::duration);
    c.field("delay", &CameraFlight::delay);
}

void CameraFlight::onEnable() {
    elapsed_ = 0;
    // Puts the rig at its starting position at once instead of leaving the old one until the next
    // frame.
    apply();
}

void CameraFlight::onFrame() {
    elapsed_ += engine().time().deltaTime;
    apply();
}

void CameraFlight::apply() {
    VirtualCamera* rig = gameObject().getComponent<VirtualCamera>();
    if (!rig) return;
    // With delay 2 and duration 5, 3.25 s gives t = 0.25 and an eased 0.156. A duration of 0 or
    // less jumps to the end and ignores the delay.
    const float t = duration > 0 ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f) : 1.0f;
    rig->dolly.positionUnits = PathUnits::Normalized;
    rig->dolly.pathPosition = t * t * (3 - 2 * t); // smooth start and stop
}

} // namespace fc
