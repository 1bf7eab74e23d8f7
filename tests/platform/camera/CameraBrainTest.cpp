// The brain: which rig is live, blends between rigs and the switchable update method.
#include "platform/camera/CameraBrain.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace fc {
namespace {

// Each test gets a fresh engine with one brain on its own camera object; `engine` is declared
// before `brain` because the brain's initialiser already uses it. Tests add rigs, advance whole
// frames with `run`, then read the live rig and the camera position.
class CameraBrainTest : public ::testing::Test {
protected:
    Engine engine;
    CameraBrain* brain = engine.createObject("MainCamera")->addComponent<CameraBrain>();

    // The position is set before the component is added, so the rig is already in place when it
    // goes live. Setting the priority counts as prioritising it, which decides ties.
    VirtualCamera* rig(const char* name, int priority, Vec3 at) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(at);
        auto* r = o->addComponent<VirtualCamera>();
        r->setPriority(priority);
        return r;
    }
    // Rounds to the nearest whole number of 60 Hz frames: 0.05 s gives 3 frames and 0.55 s gives
    // 33.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
    Vec3 at() { return brain->transform().position(); }
};

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTheLastSwitchedWinsTies) {
    brain->defaultBlend = 0;
    VirtualCamera* third = rig("third", 5, {1, 0, 0});
    VirtualCamera* fight = rig("fight", 6, {2, 0, 0});
    VirtualCamera* cine = rig("cine", 7, {3, 0, 0});
    run(0.05f);
    EXPECT_EQ(brain->activeRig(), cine);
    EXPECT_EQ(at(), Vec3(3, 0, 0));

    third->setPriority(8);
    run(0.05f);
    EXPECT_EQ(brain->activeRig(), third);
    fight->setPriority(8); // equal priority: prioritised last
    run(0.05f);
    EXPECT_EQ(brain->activeRig(), fight);
    third->setPriority(8); // prioritised again, same value
    run(0.05f);
    EXPECT_EQ(brain->activeRig(), third);

    // `third` and `fight` are both at 8 as well. With `fail` inactive the brain falls back to
    // `third`, the later prioritised of the two, and reactivating `fail` puts it on top again
    // without a new `setPriority`.
    VirtualCamera* fail = rig("fail", 8, {4, 0, 0}); // made live by activation
    fail->gameObject().setActive(false);
    run(0.05f);
    EXPECT_EQ(brain->activeRig(), third);
    fail->gameObject().setActive(true);
    run(0.05f);
    EXPECT_EQ(brain->activeRig(), fail);
    fail->gameObject().setActive(false);
    run(0.05f);
    EXPECT_EQ(brain->activeRig(), third);
}

TEST_F(CameraBrainTest, BlendTakesItsTimeAndEasesBetweenTheRigs) {
    brain->defaultBlend = 1;
    rig("a", 5, {0, 0, 0});
    run(0.05f);
    EXPECT_FALSE(brain->isBlending()); // the first rig cuts in
    VirtualCamera* b = rig("b", 6, {10, 0, 0});
    // 30 of the blend's 60 frames: progress is near 0.5, and the easing is at its midpoint there,
    // so x is near 5 of 10.
    run(0.5f);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(brain->blendProgress(), 0.5f, 0.03f);
    EXPECT_NEAR(at().x, 5, 0.5f);
    run(0.55f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(brain->activeRig(), b);
    EXPECT_EQ(at(), Vec3(10, 0, 0));
}

TEST_F(CameraBrainTest, NextBlendOverridesTheDefaultOnce) {
    brain->defaultBlend = 0.5f;
    VirtualCamera* a = rig("a", 5, {0, 0, 0});
    run(0.05f);
    brain->setNextBlend(2);
    VirtualCamera* b = rig("b", 6, {10, 0, 0});
    // 60 frames are half of the 2 s override; the 0.5 s default would have finished long ago.
    run(1.0f);
    EXPECT_NEAR(brain->blendProgress(), 0.5f, 0.03f);
    run(1.1f);
    EXPECT_EQ(at(), Vec3(10, 0, 0));
    a->setPriority(7); // back to the default
    // Long enough for the 0.5 s default but not for 2 s, so a finished blend shows the override
    // was used up.
    run(0.55f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(brain->activeRig(), a);
    brain->setNextBlend(0); // a cut
    b->setPriority(9);
    run(1.0f / 60);
    EXPECT_EQ(at(), Vec3(10, 0, 0));
}

TEST_F(CameraBrainTest, PhysicsStepUpdateMovesTheCameraOnlyInSteps) {
    brain->defaultBlend = 0;
    brain->updateMethod = CameraUpdate::PhysicsStep;
    brain->blendUpdateMethod = CameraUpdate::PhysicsStep;
    rig("a", 5, {1, 2, 3});
    // 0.01 s is too short for a step, but the time is carried over: the next frame brings the
    // total to 0.021 s, past the 0.02 s step.
    engine.frame(0.01f); // no physics step yet
    EXPECT_EQ(at(), Vec3(0));
    engine.frame(0.011f);
    EXPECT_EQ(at(), Vec3(1, 2, 3));
}

} // namespace
} // namespace fc
