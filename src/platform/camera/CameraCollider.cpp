#include "platform/camera/CameraCollider.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <optional>

namespace fc {

void CameraCollider::describe(ClassBuilder<CameraCollider>& c) {
    c.field("collideAgainst", &CameraCollider::collideAgainst);
    c.field("radius", &CameraCollider::radius);
    c.field("minimumDistance", &CameraCollider::minimumDistance);
    c.field("bodyClearance", &CameraCollider::bodyClearance);
}

namespace {
std::optional<Vec3> focusOf(const VirtualCamera& rig) {
    if (rig.body == CameraBody::Framing)
        if (const GameObject* f = rig.follow.get())
            return f->transform().position() + rig.framing.trackedOffset;
    if (const GameObject* l = rig.lookAt.get())
        return l->transform().position() + rig.lookAtAim.trackedOffset;
    return std::nullopt;
}

// The solid capsule of the followed object itself (not of its children: a carried prop or
// a vehicle's seat is no body to keep out of).
const CapsuleCollider* bodyOf(const VirtualCamera& rig) {
    const GameObject* f = rig.follow.get();
    if (!f) return nullptr;
    for (const CapsuleCollider* c : f->getComponents<CapsuleCollider>())
        if (c->isActiveAndEnabled() && !c->isTrigger) return c;
    return nullptr;
}
} // namespace

void CameraCollider::postPipelineStage(VirtualCamera& rig, CameraStage stage, CameraState& state,
                                       float) {
    if (stage != CameraStage::Aim) return;
    keepOutOfWalls(rig, state);
    keepOutOfBody(rig, state);
}

void CameraCollider::keepOutOfWalls(const VirtualCamera& rig, CameraState& state) const {
    const std::optional<Vec3> focus = focusOf(rig);
    if (!focus) return;
    const Vec3 out = state.rawPosition - *focus;
    const float distance = glm::length(out);
    if (distance <= minimumDistance) return;
    const Vec3 dir = out / distance;
    RaycastHit hit;
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    if (!world.sphereCast(*focus, radius, dir, hit, distance, static_cast<uint32_t>(collideAgainst),
                          QueryTriggers::Ignore))
        return;
    state.rawPosition = *focus + dir * std::max(hit.distance, minimumDistance);
}

void CameraCollider::keepOutOfBody(const VirtualCamera& rig, CameraState& state) const {
    const CapsuleCollider* body = bodyOf(rig);
    if (!body || bodyClearance <= 0) return;
    const CapsuleCollider::Segment s = body->worldSegment();
    const Vec3 cam = state.rawPosition;
    if (s.surfaceDistance(cam) >= bodyClearance) return;
    // Level and away from the body's axis: a camera low behind the hero (looking up) lies on
    // the ground, so it can only back off along it. Straight above or below the axis, back
    // along the view.
    Vec3 away = cam - s.closestAxisPoint(cam);
    away.y = 0;
    if (glm::length(away) < 1e-4f) {
        away = state.rawOrientation * -kForward;
        away.y = 0;
    }
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : -kForward;
    // The nearest point of the axis moves as the camera does: step out by what is missing.
    float out = 0;
    for (int i = 0; i < 4; ++i) {
        const float missing = bodyClearance - s.surfaceDistance(cam + away * out);
        if (missing <= 1e-3f) break;
        out += missing;
    }
    // Out of the body, but not into a wall behind it: a hero with its back to a wall leaves
    // the camera as far out as the wall allows (its body fades there). The probe is thinner
    // than the wall push's, so sliding along the ground that push left it on is free.
    RaycastHit hit;
    if (engine().service<PhysicsWorld>().sphereCast(cam, radius * 0.8f, away, hit, out,
                                                    static_cast<uint32_t>(collideAgainst),
                                                    QueryTriggers::Ignore))
        out = hit.distance;
    state.rawPosition = cam + away * out;
}

} // namespace fc
