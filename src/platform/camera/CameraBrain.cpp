/*
 * Drives the camera's transform from the live rig and blends when that rig changes. Each step may
 * update the rigs, advance the blend clock, or both, and then composes the output. The last output
 * is kept so that a new blend can start from it.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/CameraRigs.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace fc {

void CameraBrain::describe(ClassBuilder<CameraBrain>& c) {
    c.field("defaultBlend", &CameraBrain::defaultBlend);
    c.field("updateMethod", &CameraBrain::updateMethod);
    c.field("blendUpdateMethod", &CameraBrain::blendUpdateMethod);
    c.field("fieldOfView", &CameraBrain::fieldOfView);
}

float CameraBrain::blendProgress() const {
    return blending_ && blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f)
                                           : 1.0f;
}

// For the active rig this ends a running blend; otherwise the next switch, to whichever rig, takes
// no time.
void CameraBrain::cutTo(const VirtualCamera* rig) {
    if (active_.get() == rig)
        blending_ = false;
    else
        nextBlend_ = 0;
}

void CameraBrain::onLateFrame() {
    step(CameraUpdate::LateFrame, time().deltaTime);
}
void CameraBrain::onPhysicsStep() {
    step(CameraUpdate::PhysicsStep, time().deltaTime);
}

void CameraBrain::step(CameraUpdate method, float dt) {
    const bool rigs = updateMethod == method, blend = blendUpdateMethod == method;
    // Rigs go first, so a switch found here already gets this dt when both methods match.
    if (rigs) updateRigs(dt);
    if (blend && blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    if (rigs || blend) compose();
}

void CameraBrain::updateRigs(float dt) {
    CameraRigs& registry = CameraRigs::of(engine());
    for (VirtualCamera* r : registry.all())
        r->updateState(dt);
    VirtualCamera* live = registry.live();
    // With no live rig the active one stays.
    if (!live || live == active_.get()) return;
    // A negative nextBlend_ means no override; it is used up by one switch.
    const float duration = nextBlend_ >= 0 ? nextBlend_ : defaultBlend;
    nextBlend_ = -1;
    VirtualCamera* previous = active_.get();
    // The first rig is cut to, as there is no picture to blend from.
    if (hasOutput_ && duration > 0) {
        // A blend interrupted by another switch starts from where the picture is now.
        from_ = previous && !blending_ ? active_ : Handle<VirtualCamera>();
        fromState_ = output_;
        blending_ = true;
        blendElapsed_ = 0;
        blendDuration_ = duration;
    } else {
        blending_ = false;
    }
    active_ = live->handleAs<VirtualCamera>();
}

void CameraBrain::compose() {
    VirtualCamera* rig = active_.get();
    if (!rig) return;
    CameraState out = rig->state();
    if (blending_) {
        VirtualCamera* from = from_.get();
        // The outgoing rig keeps moving during the blend while it is enabled; otherwise the stored
        // picture is used.
        const CameraState& a = from && from->isActiveAndEnabled() ? from->state() : fromState_;
        const float t = blendProgress();
        // At t = 0.25 the weight is 0.0625 * 2.5 = 0.156.
        out = blendStates(a, out, t * t * (3 - 2 * t)); // ease in and out
    } else {
        out = blendStates(out, out, 1);
    }
    output_ = out;
    hasOutput_ = true;
    fieldOfView = out.fieldOfView;
    transform().setPositionAndRotation(out.rawPosition, out.rawOrientation);
}

} // namespace fc
