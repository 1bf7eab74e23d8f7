// The helicopter's crash when left in the air, the plane's straight flight and the engine
// pitch, on small scenes built in code.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/EngineSound.h"
#include "platform/kits/HelicopterFlight.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/AirPlaneHelper.h"
#include "vehicles/HelicopterHelper.h"
#include "vehicles/VehicalSwitcher.h"

#include <gtest/gtest.h>

namespace {

using fc::Vec3;
// The step is also part of the plane's expected distance, so the frames and the arithmetic change
// together.
constexpr float kStep = 0.02f;

struct Heli : ::testing::Test {
    fc::Engine engine;
    fc::GameObject* hero = nullptr;
    fc::GameObject* heli = nullptr;
    fc::GameObject* button = nullptr;
    HelicopterHelper* helper = nullptr;
    fc::HelicopterFlight* flight = nullptr;

    // Parents the new object to the helicopter, so heli must be set before the first call.
    fc::GameObject* child(const char* name) {
        return engine.createObject(name, &heli->transform());
    }
    void SetUp() override {
        for (const char* a : {"MoveHorizontal", "MoveVertical"})
            engine.input().declareAxis(a);
        for (const char* b : {"HeliUp", "HeliDown", "CarGas", "CarReverse"})
            engine.input().declareButton(b);
        // The box is 1 high and centred at -0.5, which puts its top at y = 0. The helicopter's box
        // is 3 high and centred at 1.5, so it starts with its underside on that surface.
        auto* ground = engine.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {200, 1, 200};
        hero = engine.createObject("Hero");
        button = engine.createObject("GetInCarButton");
        auto* s = engine.createObject("VehicalSwitcher")->addComponent<VehicalSwitcher>();
        s->character = hero->handle();
        s->getInButton = button->handle();
        heli = engine.createObject("Helicopter");
        heli->transform().setPosition({0, 1.5f, 0});
        heli->addComponent<fc::Rigidbody>()->mass = 1500;
        heli->addComponent<fc::BoxCollider>()->size = {1.7f, 3, 3.4f};
        flight = heli->addComponent<fc::HelicopterFlight>();
        helper = heli->addComponent<HelicopterHelper>();
        helper->getInObj = child("getInObj")->handle();
        helper->getOutPos = child("getOutPos")->handle();
        helper->heliFan = child("fan")->handle();
        helper->heliRareFan = child("rareFan")->handle();
        auto* effect = child("destroyEffect");
        effect->setActive(false);
        helper->destroyEffect = effect->handle();
        helper->heliMat =
            child("Shell")->addComponent<fc::MeshRenderer>()->handleAs<fc::MeshRenderer>();
        // Half a second lets the body settle, because the test expects onGround before it does
        // anything else.
        run(0.5f);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kStep)
            engine.frame(kStep);
    }
};

TEST_F(Heli, left_hovering_it_crashes_at_its_next_contact_and_left_landed_it_stays_whole) {
    EXPECT_TRUE(helper->onGround);
    // Landed, the exit leaves it whole.
    helper->GetIn();
    EXPECT_FALSE(hero->activeSelf());
    helper->GetOut();
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(helper->shouldDestroy);

    // The second ride reuses the same helicopter, which also shows that a landed exit leaves it
    // fit to be boarded again.
    helper->GetIn();
    engine.input().press("HeliUp");
    // The climb must end with more than 4 units of air below, or the exit would count as landed
    // and no crash would follow.
    run(4);
    engine.input().release("HeliUp");
    EXPECT_FALSE(helper->onGround) << "nothing within 4 units below";
    // Getting out in the air just marks the helicopter. The crash itself waits for a contact, so
    // the two flags are checked apart.
    helper->GetOut();
    EXPECT_TRUE(helper->shouldDestroy);
    EXPECT_FALSE(helper->isDestroyed) << "not before it touches something";
    // Switched on by hand so that finding it off after the fall shows that the crash hid it.
    button->setActive(true);
    run(8); // the rotors spin down and it falls onto the ground
    EXPECT_TRUE(helper->isDestroyed);
    EXPECT_TRUE(helper->destroyEffect->activeSelf());
    for (auto* o :
         {helper->getInObj.get(), helper->heliFan.get(), helper->heliRareFan.get(), button})
        EXPECT_FALSE(o->activeSelf()) << o->name;
    EXPECT_EQ(helper->heliMat->material().color.r, 0);
    // A kinematic body ignores gravity and forces, so the wreck stays where it came down.
    EXPECT_TRUE(heli->getComponent<fc::Rigidbody>()->isKinematic);
}

TEST(AirPlane, flies_speed_times_the_step_along_its_heading_each_step) {
    fc::Engine engine;
    auto* plane = engine.createObject("airPlane");
    // A yaw of 90 degrees turns the forward axis from +z to +x, so a plane that flew along the
    // world's z instead of its own heading would fail both checks.
    plane->transform().setRotation(fc::fromEuler({0, 90, 0}));
    plane->addComponent<AirPlaneHelper>()->Speed = 20;
    for (int i = 0; i < 50; ++i)
        engine.frame(kStep);
    const Vec3 p = plane->transform().position();
    // One step covers 20 * 0.02 = 0.4 units and fifty make 20. The tolerance of 0.05 is well under
    // one step, so a skipped or doubled step shows.
    EXPECT_NEAR(p.x, 20 * kStep * 50, 0.05f) << "a second along +x at 20 units a second";
    EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST(EngineSoundPitch, rises_with_speed_up_to_its_cap_and_stays_one_without_a_top_speed) {
    fc::EngineSound s;
    s.topSpeed = 20;
    struct Case {
        float speed, pitch;
    };
    // The values fit 1 + |speed| / topSpeed with a cap of 2: 10 / 20 gives 1.5, forwards or
    // backwards, while 40 / 20 would give 3 and is held at 2.
    for (Case c : {Case{0, 1}, Case{10, 1.5f}, Case{-10, 1.5f}, Case{40, 2}, Case{80, 2}})
        EXPECT_FLOAT_EQ(s.PitchFor(c.speed), c.pitch) << c.speed;
    // A top speed of zero would make the ratio a division by zero, so the pitch has to stay at 1.
    s.topSpeed = 0;
    EXPECT_FLOAT_EQ(s.PitchFor(30), 1);
}

} // namespace
