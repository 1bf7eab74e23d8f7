/*
 * Remembers the object's rotation at start and recombines it with the camera's in each late frame.
 * The camera is looked up anew every time, so a change of main camera is followed.
 */
#include "display/BillboardFX.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void BillboardFX::describe(fc::ClassBuilder<BillboardFX>& c) {
    c.field("camTransform", &BillboardFX::camTransform);
    c.field("originalRotation", &BillboardFX::originalRotation);
}

void BillboardFX::onStart() {
    originalRotation = transform().rotation();
}

void BillboardFX::onLateFrame() {
    const fc::Transform* cam = nullptr;
    if (fc::GameObject* o = camTransform.get())
        cam = &o->transform();
    else if (const fc::Camera* main = fc::Camera::main(engine()))
        cam = &main->transform();
    // The order matters: the starting pose is applied first and the camera's turn after it.
    // Swapped, the pose would turn about the world's axes instead of the camera's.
    if (cam) transform().setRotation(cam->rotation() * originalRotation);
}
