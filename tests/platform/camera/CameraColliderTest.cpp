// The wall push of a framing rig: a wall between the hero and the camera brings the camera in
// front of it; layers outside the mask and triggers do not.
#include "platform/camera/CameraCollider.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace fc {
namespace {

struct Wall {
    int layer;
    bool trigger;
    float expectedDistance; // camera to focus
};

float cameraDistance(const Wall& w) {
    Engine engine;
    engine.createObject("MainCamera")->addComponent<CameraBrain>()->defaultBlend = 0;
    GameObject* hero = engine.createObject("Hero");
    GameObject* wall = engine.createObject("Wall");
    wall->setLayer(w.layer);
    wall->transform().setPosition({0, 1.6f, -3}); // 3 m behind the hero's focus
    auto* box = wall->addComponent<BoxCollider>();
    box->size = {10, 10, 0.5f};
    box->isTrigger = w.trigger;
    GameObject* o = engine.createObject("ThirdPersonCamera");
    auto* rig = o->addComponent<VirtualCamera>();
    rig->follow = hero->handle();
    rig->body = fc::CameraBody::Framing;
    rig->framing.distance = 6;
    rig->framing.trackedOffset = {0, 1.6f, 0};
    rig->aim = fc::CameraAim::PanTilt;
    rig->panTilt.vertical.value = 0;
    o->addComponent<CameraCollider>();
    for (int i = 0; i < 10; ++i)
        engine.frame(1.0f / 60);
    return glm::distance(o->transform().position(), Vec3(0, 1.6f, 0));
}

} // namespace

TEST(CameraCollider, StopsTheCameraInFrontOfWallsOnItsLayers) {
    const Wall cases[] = {
        {9, false, 2.5f},  // a building: in front of its face (3 - half thickness 0.25 - radius)
        {8, false, 2.5f},  // the ground and the roofs
        {13, false, 6.0f}, // props (poles, lights) are not in the mask
        {0, false, 6.0f},  // nor the default layer
        {9, true, 6.0f},   // triggers never stop it
    };
    for (const Wall& w : cases)
        EXPECT_NEAR(cameraDistance(w), w.expectedDistance, 0.05f)
            << "layer " << w.layer << (w.trigger ? " trigger" : "");
}

} // namespace fc
