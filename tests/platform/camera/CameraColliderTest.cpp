// The wall push of a framing rig: a wall between the hero and the camera brings the camera in
// front of it; layers outside the mask and triggers do not.
#include "platform/camera/CameraCollider.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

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

// Looking steeply up puts the camera on the ground at the hero's feet; a hero leaning back
// (toward a rope's anchor) leans onto it. The camera stays a body radius off the capsule,
// and never backs through a wall to do so.
TEST(CameraCollider, KeepsTheCameraOutOfTheFollowedBody) {
    struct Case {
        const char* what;
        float lean;  // the hero's pitch; negative leans it back toward the camera
        float pitch; // the rig's; negative looks up
        bool wallBehind;
    } cases[] = {
        {"looking up", 0, -65, false},
        {"leaning back onto the camera", -55, -55, false},
        {"with its back to a wall", -30, -65, true},
    };
    constexpr float kWallFace = -0.9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.createObject("MainCamera")->addComponent<CameraBrain>()->defaultBlend = 0;
        GameObject* ground = engine.createObject("Ground");
        ground->setLayer(8);
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {40, 1, 40};
        if (c.wallBehind) {
            GameObject* wall = engine.createObject("Wall");
            wall->setLayer(9);
            wall->transform().setPosition({0, 5, kWallFace - 0.25f});
            wall->addComponent<BoxCollider>()->size = {10, 10, 0.5f};
        }
        GameObject* hero = engine.createObject("Hero");
        hero->transform().setRotation(fromEuler({c.lean, 0, 0}));
        auto* capsule = hero->addComponent<CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        GameObject* o = engine.createObject("ThirdPersonCamera");
        auto* rig = o->addComponent<VirtualCamera>();
        rig->follow = hero->handle();
        rig->body = fc::CameraBody::Framing;
        rig->framing.distance = 5;
        rig->framing.trackedOffset = {0, 1.6f, 0};
        rig->aim = fc::CameraAim::PanTilt;
        rig->panTilt.vertical.value = c.pitch;
        auto* collider = o->addComponent<CameraCollider>();
        for (int i = 0; i < 10; ++i)
            engine.frame(1.0f / 60);
        const Vec3 cam = o->transform().position();
        if (c.wallBehind) {
            EXPECT_GT(cam.z, kWallFace) << "behind the wall";
            EXPECT_GT(capsule->worldSegment().surfaceDistance(cam), 0) << "inside the body";
        } else {
            EXPECT_GE(capsule->worldSegment().surfaceDistance(cam),
                      collider->bodyClearance - 0.01f);
        }
        EXPECT_GE(cam.y, 0.2f) << "under the ground";
    }
}

} // namespace fc
