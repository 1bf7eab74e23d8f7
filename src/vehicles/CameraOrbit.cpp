/*
 * Turns look input into the pose and field of view of a camera that orbits a target. Each physics
 * step moves the pivot to the target, updates yaw and pitch, eases distance and view, then turns
 * the pivot and slides the camera along its local z axis. StartFrom belongs after onStart, because
 * onStart puts the distance back to cameraDistance.
 */
#include "vehicles/CameraOrbit.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

// A linear blend of two rotations along the shorter way.
static fc::Quat blend(const fc::Quat& a, fc::Quat b, float k) {
    // A quaternion and its negative are the same rotation, so a negative dot product means the
    // long way round and b is flipped.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(fc::Quat(a.w + (b.w - a.w) * k, a.x + (b.x - a.x) * k,
                                   a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k));
}

void CameraOrbit::describe(fc::ClassBuilder<CameraOrbit>& c) {
    using T = CameraOrbit;
    c.field("target", &T::target);
    c.field("aimingTime", &T::aimingTime);
    c.field("cameraDistance", &T::cameraDistance);
    c.field("cameraFOV", &T::cameraFOV);
    c.field("aimingCameraFOV", &T::aimingCameraFOV);
    c.field("aimingCameraDistance", &T::aimingCameraDistance);
    c.field("MouseSensitivity", &T::MouseSensitivity);
    c.field("ScrollSensitvity", &T::ScrollSensitvity);
    c.field("OrbitDampening", &T::OrbitDampening);
    c.field("minRotation", &T::minRotation);
    c.field("maxRotation", &T::maxRotation);
    c.field("stabilizeWeapons", &T::stabilizeWeapons);
    c.field("CameraDisabled", &T::CameraDisabled);
    c.field("_LocalRotation", &T::_LocalRotation);
    c.field("_CameraDistance", &T::_CameraDistance);
    c.field("_CameraFov", &T::_CameraFov);
}

fc::Transform* CameraOrbit::pivot() const {
    return transform().parent();
}

void CameraOrbit::onStart() {
    if (!cam)
        if (auto* v = gameObject().getComponent<fc::VirtualCamera>())
            cam = v->handleAs<fc::VirtualCamera>();
    _CameraDistance = cameraDistance;
    _CameraFov = cameraFOV;
}

void CameraOrbit::StartFrom(const fc::Vec3& position, const fc::Quat& rotation) {
    const fc::Vec3 e = fc::toEuler(rotation);
    // Angles above 180 are turned negative, so 350 becomes -10 and fits the default limits;
    // unconverted it would clamp to 90.
    const float pitch = e.x > 180 ? e.x - 360 : e.x;
    _LocalRotation = {e.y, std::clamp(pitch, minRotation, maxRotation)};
    if (fc::Transform* p = pivot()) {
        if (const fc::GameObject* t = target.get()) p->setPosition(t->transform().position());
        p->setRotation(fc::fromEuler({_LocalRotation.y, _LocalRotation.x, 0}));
        _CameraDistance = std::max(0.5f, glm::length(position - p->position()));
    }
    transform().setLocalPosition({0, 0, -_CameraDistance});
}

void CameraOrbit::Orbit(float dt) {
    fc::Transform* p = pivot();
    if (!p) return;
    if (const fc::GameObject* t = target.get()) p->setPosition(t->transform().position());
    // A disabled camera still follows the target's position, while turning, zoom and view stand
    // still.
    if (CameraDisabled) return;
    const fc::Input& in = engine().input();
    if (in.axis("RotateHorizontal") != 0 || in.axis("RotateVertical") != 0) {
        _LocalRotation.x += in.axis("Mouse X") * MouseSensitivity;
        _LocalRotation.y -= in.axis("Mouse Y") * MouseSensitivity;
        _LocalRotation.y = std::clamp(_LocalRotation.y, minRotation, maxRotation);
    }
    // With a dt of 0.02 and the default rate of 5, t is 0.1, so aiming takes the distance from 10
    // to 9.4 in one step. The clamp keeps a long step from overshooting.
    const float t = std::clamp(aimingTime * dt, 0.0f, 1.0f);
    const bool aiming = stabilizeWeapons && in.held("RunButton");
    _CameraDistance += ((aiming ? aimingCameraDistance : cameraDistance) - _CameraDistance) * t;
    _CameraFov += ((aiming ? aimingCameraFOV : cameraFOV) - _CameraFov) * t;
    const fc::Quat want = fc::fromEuler({_LocalRotation.y, _LocalRotation.x, 0});
    const float k = std::clamp(dt * OrbitDampening, 0.0f, 1.0f);
    // Stabilized, the blend is done in world space, so a turning parent does not carry the view
    // round; otherwise the view turns with the parent.
    if (stabilizeWeapons)
        p->setRotation(blend(p->rotation(), want, k));
    else
        p->setLocalRotation(blend(p->localRotation(), want, k));
    if (fc::VirtualCamera* v = cam.get()) v->fieldOfView = _CameraFov;
    // The camera covers a share t of the gap to a distance that is itself easing: from -10 towards
    // -9.4 it reaches -9.94.
    const float z = transform().localPosition().z;
    if (z != -_CameraDistance) transform().setLocalPosition({0, 0, z + (-_CameraDistance - z) * t});
}

void CameraOrbit::onPhysicsStep() {
    Orbit(time().deltaTime);
}
