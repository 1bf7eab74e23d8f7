// The hovercraft kit on flat ground: the corner springs hold it up, it drives and turns only
// while controllable, its touch buttons let go on a clear, and the engine loop follows.
#include "platform/kits/HoverCraft.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/HoldButton.h"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

// Sets up a 600 kg box-shaped craft over a flat slab, with the kit and a looping sound source
// attached, and moves it forward in whole physics steps. A test makes its own rig, writes the
// kit's public inputs, calls run so that frames pass, and then reads position, corners, throttle,
// turn or pitch. The raw pointers refer to objects created in the rig's engine, so they are good
// for as long as the rig is. The order in a test matters: canControl is left alone until the
// uncontrolled behaviour has been checked.
struct CraftRig {
    Engine engine;
    GameObject* craft = nullptr;
    HoverCraft* kit = nullptr;
    AudioSource* sound = nullptr;

    CraftRig() {
        for (const char* b : {"HoverAccelerate", "HoverReverse", "HoverLeft", "HoverRight"})
            engine.input().declareButton(b);
        GameObject* ground = engine.createObject("Ground");
        // A slab 1 m thick centred at -0.5 has its top at y = 0, so the craft's y reads directly
        // as height above ground.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {600, 1, 600};
        craft = engine.createObject("Craft");
        craft->transform().setPosition({0, 0.2f, 0});
        auto* box = craft->addComponent<BoxCollider>();
        box->size = {1.8f, 0.6f, 3.4f};
        // The box spans 0.3 to 0.9 above the craft's origin, which keeps its underside clear of
        // the ground at ride height.
        box->center = {0, 0.6f, 0};
        craft->addComponent<Rigidbody>()->mass = 600;
        kit = craft->addComponent<HoverCraft>();
        kit->halfSize = {0.9f, 1.5f};
        kit->hoverHeight = 0.6f;
        engine.service<AudioSystem>(); // the silent backend: voices play and stop
        sound = craft->addComponent<AudioSource>();
        // 4410 mono samples at 44100 Hz last 0.1 s, so the source must loop to be heard for
        // longer.
        sound->clip = AudioClip::fromFloat("hum", std::vector<float>(4410, 0.1f), 1, 44100);
        sound->loop = true;
        sound->playOnAwake = false;
        kit->engineSound = sound->handleAs<AudioSource>();
    }
    void run(float seconds) {
        // Frame time equals the fixed step. Adding 0.5 rounds the count, so a quotient of 4.999
        // gives 5 frames, not 4.
        const float step = engine.time().fixedDeltaTime;
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5f); i < n; ++i)
            engine.frame(step);
    }
    Vec3 position() const { return craft->transform().position(); }
};

TEST(HoverCraft, floats_at_its_height_and_drives_and_turns_only_while_controllable) {
    CraftRig rig;
    // Full throttle is given before control is, so standing still proves the input is being held
    // back.
    rig.kit->throttleInput = 1;
    rig.run(3);
    EXPECT_EQ(rig.kit->GroundedCorners(), 4);
    // Held up by the springs, sagging under its weight by g / springRate.
    const float rest = rig.kit->hoverHeight - 9.81f / rig.kit->springRate;
    EXPECT_NEAR(rig.position().y, rest, 0.05f);
    EXPECT_LT(std::hypot(rig.position().x, rig.position().z), 0.3f) << "nobody drives it";

    rig.kit->canControl = true;
    rig.run(2);
    EXPECT_GT(rig.position().z, 15.0f);
    EXPECT_NEAR(rig.position().x, 0, 0.5f);
    // Taken before the turn starts, so the sideways distance below comes from steering alone.
    const Vec3 straight = rig.position();
    rig.kit->turnInput = 1;
    rig.run(1);
    EXPECT_GT(rig.craft->transform().eulerAngles().y, 60.0f);
    EXPECT_GT(rig.position().x - straight.x, 1.0f);
    EXPECT_NEAR(rig.position().y, rest, 0.2f);
}

TEST(HoverCraft, a_held_touch_button_drives_until_cleared) {
    CraftRig rig;
    rig.kit->canControl = true;
    rig.run(1);
    rig.engine.input().press("HoverAccelerate", HoldButton::kInputSource);
    rig.engine.input().press("HoverLeft", HoldButton::kInputSource);
    rig.kit->throttleInput = 1; // code input adds to the buttons, clamped
    rig.run(0.1f);
    EXPECT_FLOAT_EQ(rig.kit->Throttle(), 1);
    EXPECT_FLOAT_EQ(rig.kit->Turn(), -1);
    rig.kit->ClearButtons();
    rig.run(0.1f);
    // The test never resets throttleInput itself, so 0 here means the clear drops the code input
    // along with the held buttons.
    EXPECT_FLOAT_EQ(rig.kit->Throttle(), 0);
    EXPECT_FLOAT_EQ(rig.kit->Turn(), 0);
}

TEST(HoverCraft, the_engine_loop_plays_while_controllable_its_pitch_rising_with_speed) {
    CraftRig rig;
    rig.run(1);
    EXPECT_FALSE(rig.sound->isPlaying());
    rig.kit->canControl = true;
    rig.kit->throttleInput = 1;
    rig.run(0.1f);
    EXPECT_TRUE(rig.sound->isPlaying());
    // After 0.1 s the craft is still slow, so the pitch must be low; the same limit would fail
    // after two more seconds of driving.
    EXPECT_LT(rig.sound->pitch, 1.2f);
    rig.run(2);
    EXPECT_GT(rig.sound->pitch, 1.5f);
    EXPECT_FLOAT_EQ(rig.sound->pitch, rig.kit->EnginePitch());
    rig.kit->canControl = false;
    rig.run(0.1f);
    EXPECT_FALSE(rig.sound->isPlaying());
}

} // namespace
} // namespace fc::test
