#include "platform/camera/CameraCollider.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <optional>

namespace fc {

void CameraCollider::describe(ClassBuilder<CameraCollider>& c) {
    c.field("collideAgainst", &CameraCollider::collideAgainst);
    c.field("radius", &CameraCollider::radius);
    c.field("minimumDistance", &CameraCollider::minimumDistance);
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
} // namespace

void CameraCollider::postPipelineStage(VirtualCamera& rig, CameraStage stage, CameraState& state,
                                       float) {
    if (stage != CameraStage::Aim) return;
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

} // namespace fc
