/*
 * Moves the camera around the target once a frame, and does nothing while stopped or without a
 * target.
 */
#include "frontend/CameraRotation.h"

#include "platform/core/Transform.h"

void CameraRotation::describe(fc::ClassBuilder<CameraRotation>& c) {
    c.field("vehicleRoot", &CameraRotation::vehicleRoot);
    c.field("x", &CameraRotation::x);
    c.field("IsCameraStop", &CameraRotation::IsCameraStop);
}

void CameraRotation::onFrame() {
    fc::GameObject* target = vehicleRoot.get();
    if (IsCameraStop || !target) return;
    const fc::Vec3 centre = target->transform().position();
    const fc::Quat turn = glm::angleAxis(glm::radians(x), fc::Vec3(0, 1, 0));
    // Turning only the offset keeps distance and height: x = 90 takes (1, 0, 0) to (0, 0, -1).
    transform().setPosition(centre + turn * (transform().position() - centre));
    transform().lookAt(centre);
}
