/*
 * Turns the distance between camera and body into one opacity for the mesh renderers under the
 * hero. onLateFrame computes it, and onDisable goes through the same apply so that the meshes do
 * not stay faded once the component is off.
 */
#include "hero/HeroCameraFade.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace {
constexpr float kNoCapsuleRadius = 0.3f; // a hero without its capsule: a body this thick
}

void HeroCameraFade::describe(fc::ClassBuilder<HeroCameraFade>& c) {
    c.field("fadeDistance", &HeroCameraFade::fadeDistance);
    c.field("fadedOpacity", &HeroCameraFade::fadedOpacity);
}

void HeroCameraFade::onLateFrame() {
    const fc::Camera* cam = fc::Camera::main(engine());
    if (!cam) return;
    const fc::Vec3 eye = cam->transform().position();
    float distance = glm::distance(eye, transform().position()) - kNoCapsuleRadius;
    for (const fc::CapsuleCollider* c : gameObject().getComponents<fc::CapsuleCollider>())
        if (c->isActiveAndEnabled() && !c->isTrigger) {
            // The first enabled solid capsule replaces the estimate made from the object's origin;
            // triggers are passed over.
            distance = c->worldSegment().surfaceDistance(eye);
            break;
        }
    // With the default settings a camera 0.5 away gives near 0.5 and opacity 0.15 + 0.85 * 0.5 =
    // 0.575. A fadeDistance of 0 or less means no fading and avoids the division.
    const float near = fadeDistance > 0 ? std::clamp(distance / fadeDistance, 0.0f, 1.0f) : 1.0f;
    apply(fadedOpacity + (1 - fadedOpacity) * near);
}

void HeroCameraFade::onDisable() {
    apply(1);
}

void HeroCameraFade::apply(float opacity) {
    // Written every frame while faded: a body rebuilt for a new skin comes in opaque.
    if (opacity >= 1 && opacity_ >= 1) return;
    opacity_ = opacity;
    for (fc::MeshRenderer* r : gameObject().getComponentsInChildren<fc::MeshRenderer>())
        r->opacity = opacity;
}
