/*
 * Replaces the base rig's body and aim stages with an orbit: both axes read input, their offset is
 * added to the follow target's position, and the camera then turns to its look target. Extensions
 * still run after each stage, so the aim starts from a position they have already adjusted. The
 * pose itself is not damped here.
 */
#include "platform/camera/FreeLookCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace fc {

void Orbit::describe(RecordBuilder<Orbit>& b) {
    b.field("height", &Orbit::height);
    b.field("radius", &Orbit::radius);
}

void FreeLookCamera::describe(ClassBuilder<FreeLookCamera>& c) {
    c.field("xAxis", &FreeLookCamera::xAxis);
    c.field("yAxis", &FreeLookCamera::yAxis);
    c.field("topRig", &FreeLookCamera::topRig);
    c.field("middleRig", &FreeLookCamera::middleRig);
    c.field("bottomRig", &FreeLookCamera::bottomRig);
}

Vec3 FreeLookCamera::orbitOffset() const {
    const float y = std::clamp(yAxis.value, 0.0f, 1.0f);
    const Orbit& lo = y < 0.5f ? bottomRig : middleRig;
    const Orbit& hi = y < 0.5f ? middleRig : topRig;
    // A y of 0.75 gives f = 0.5 between middle and top: with the default rings, height 3.5 and
    // radius 2.375.
    const float f = y < 0.5f ? y * 2 : (y - 0.5f) * 2;
    const float height = lo.height + (hi.height - lo.height) * f;
    const float radius = lo.radius + (hi.radius - lo.radius) * f;
    return fromEuler({0, xAxis.value, 0}) * Vec3(0, height, -radius);
}

void FreeLookCamera::bodyAndAim(CameraState& s, float dt) {
    xAxis.update(dt, engine().input());
    yAxis.update(dt, engine().input());
    const GameObject* target = follow.get();
    // Without a target the position stays as updateState seeded it, at this object's own place.
    if (target) s.rawPosition = target->transform().position() + orbitOffset();
    runExtensions(CameraStage::Body, s, dt);
    const GameObject* look = lookAt ? lookAt.get() : target;
    if (look) s.rawOrientation = lookRotation(look->transform().position() - s.rawPosition);
    runExtensions(CameraStage::Aim, s, dt);
}

} // namespace fc
