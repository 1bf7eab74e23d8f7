#pragma once
// A small humanoid rig and helpers shared by the animation tests.
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace fc::test {

// Hips at 1 m; spine and a right arm of two 0.3 m bones pointing along +X; a right leg.
struct AnimTestRig {
    Engine engine;
    GameObject* hero = nullptr;
    Animator* animator = nullptr;

    GameObject* bone(const char* name, GameObject* parent, Vec3 local) {
        GameObject* o = engine.createObject(name, &parent->transform());
        o->transform().setLocalPosition(local);
        return o;
    }

    explicit AnimTestRig(const std::string& controllerJson) {
        AnimLibrary::of(engine).addControllerJson("test", json::parse(controllerJson));
        hero = engine.createObject("Hero");
        GameObject* hips = bone("Hips", hero, {0, 1, 0});
        GameObject* spine = bone("Spine", hips, {0, 0.2f, 0});
        GameObject* arm = bone("RightUpperArm", spine, {0.2f, 0.3f, 0});
        GameObject* fore = bone("RightLowerArm", arm, {0.3f, 0, 0});
        bone("RightHand", fore, {0.3f, 0, 0});
        GameObject* leg = bone("RightUpperLeg", hips, {0.1f, 0, 0});
        bone("RightLowerLeg", leg, {0, -0.45f, 0});
        animator = hero->addComponent<Animator>();
        animator->controller = "test";
    }

    // Frames of 1/60 s covering `seconds`.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
    Transform& t(const char* name) { return engine.findObject(name)->transform(); }
};

} // namespace fc::test
