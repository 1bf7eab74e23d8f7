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
    if (rig.body == "framing")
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
    const float keep = s.radius + bodyClearance;
    const Vec3 cam = state.rawPosition;
    const Vec3 near = s.closestAxisPoint(cam);
    Vec3 away = cam - near;
    const float distance = glm::length(away);
    if (distance >= keep) return;
    // Straight out from the body's axis; on the axis itself, back along the view, level.
    if (distance > 1e-4f) {
        away /= distance;
    } else {
        away = state.rawOrientation * -kForward;
        away.y = 0;
        away = glm::length(away) > 1e-4f ? glm::normalize(away) : -kForward;
    }
    const Vec3 want = near + away * keep;
    // Out of the body, but not into a wall behind it: a hero with its back to a wall leaves
    // the camera as far out as the wall allows (its body fades there).
    const Vec3 move = want - cam;
    const float length = glm::length(move);
    RaycastHit hit;
    if (engine().service<PhysicsWorld>().sphereCast(cam, radius, move / length, hit, length,
                                                    static_cast<uint32_t>(collideAgainst),
                                                    QueryTriggers::Ignore))
        state.rawPosition = cam + move / length * hit.distance;
    else
        state.rawPosition = want;
}

} // namespace fc
