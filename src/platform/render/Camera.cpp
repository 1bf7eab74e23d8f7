#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fc {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("nearClip", &Camera::nearClip);
    c.field("farClip", &Camera::farClip);
    c.field("orthographic", &Camera::orthographic);
    c.field("orthographicSize", &Camera::orthographicSize);
    c.field("depth", &Camera::depth);
    c.field("cullingMask", &Camera::cullingMask);
    c.field("layerCullDistances", &Camera::layerCullDistances);
    c.field("clear", &Camera::clear);
    c.field("backgroundColor", &Camera::backgroundColor);
    c.field("targetTexture", &Camera::targetTexture);
    c.field("textureWidth", &Camera::textureWidth);
    c.field("textureHeight", &Camera::textureHeight);
}

Mat4 Camera::viewMatrix() const {
    // Scale is ignored: a camera under a scaled parent still sees undistorted.
    const Mat4 world =
        glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    const float n = std::max(nearClip, 0.001f), f = std::max(farClip, n + 0.01f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, n, f);
}

float Camera::cullDistance(int layer) const {
    const auto i = static_cast<size_t>(layer);
    if (i < layerCullDistances.size() && layerCullDistances[i] > 0)
        return std::min(layerCullDistances[i], farClip);
    return farClip;
}

Vec3 Camera::worldToScreen(const Vec3& world, float width, float height) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix(width / std::max(height, 1.0f)) * view;
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {(clip.x / w * 0.5f + 0.5f) * width, (0.5f - clip.y / w * 0.5f) * height, view.z};
}

Camera* Camera::main(Engine& engine) {
    // The renderer's list holds only the few live cameras, so no scene walk and no cache
    // that a direct write of a tag could leave stale.
    Renderer* r = engine.findService<Renderer>();
    if (!r) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : r->cameras.items())
        if (c && !c->isBeingDestroyed() && c->gameObject().tag == "MainCamera" &&
            (!best || c->gameObject().creationOrder() < best->gameObject().creationOrder()))
            best = c; // the first in scene order, as a walk over the objects would find
    return best;
}

void Camera::onEnable() {
    engine().service<Renderer>().cameras.add(this);
}
void Camera::onDisable() {
    engine().service<Renderer>().cameras.remove(this);
}

} // namespace fc
