// The parked cars' driver door: "Open" swings it out on its hinge and brings it back shut.
#include "content/audio/ClipTable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

namespace {

TEST(CarDoor, OpenSwingsTheDoorOutAndBackShut) {
    fc::LogCapture log;
    synth::registerClipRecipes();
    fc::Engine engine{fc::EngineConfig{FC_TEST_ASSET_DIR, {}, 1}};
    // As the parked cars have it: the pivot on the car's left side at the door's front edge,
    // the panel behind it along -Z.
    fc::GameObject* door = engine.createObject("DriverDoor");
    fc::GameObject* hinge = engine.createObject("Hinge", &door->transform());
    fc::GameObject* panel = engine.createObject("Panel", &hinge->transform());
    panel->transform().setLocalPosition({0, 0.3f, -0.55f});
    auto* anim = door->addComponent<fc::Animator>();
    anim->controller = "car_door";
    // The clunk beside the animator: its events must reach the sound and nothing else.
    auto* clunk = door->addComponent<fc::AudioSource>();
    clunk->clip = fc::AudioClipRef("CarDoor");
    auto run = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            engine.frame(1.0f / 60);
    };
    run(0.2f);
    const fc::Vec3 shut = panel->transform().position();
    EXPECT_NEAR(shut.x, 0, 1e-4f);

    anim->setTrigger("Open");
    run(2.0f / 60);
    EXPECT_TRUE(clunk->isPlaying());
    run(0.4f);
    // Open about 70 degrees: the panel's middle has swung out to the left (-X).
    const fc::Vec3 open = panel->transform().position();
    EXPECT_LT(open.x, -0.45f);
    EXPECT_GT(open.z, -0.3f);

    run(1.0f);
    EXPECT_NEAR(panel->transform().position().x, shut.x, 1e-3f);
    EXPECT_NEAR(panel->transform().position().z, shut.z, 1e-3f);

    // The exit opens it again.
    anim->setTrigger("Open");
    run(0.4f);
    EXPECT_LT(panel->transform().position().x, -0.45f);
    EXPECT_EQ(log.errorCount(), 0);
}

} // namespace
