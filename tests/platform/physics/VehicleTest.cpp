/*
 * Drives a four-wheeled car through the physics world and checks suspension, drive, steering and
 * brakes. SetUp hangs the wheel objects under a car that has one box collider and one body; the
 * tests then write wheel fields directly and step the world. The stages of a test build on each
 * other, since settings such as motor torque stay in force until they are overwritten.
 */
#include "PhysicsFixture.h"

#include "platform/physics/WheelCollider.h"

namespace fc::test {
namespace {

// A 1200 kg box car with four wheels on a large plane, facing +Z.
class VehicleTest : public PhysicsTest {
protected:
    void SetUp() override {
        ground();
        car = engine.createObject("Car");
        // The wheel mounts start at height 0.8, while radius plus suspension travel is 0.65, so
        // the car has to drop and settle before a test reads it.
        car->transform().setPosition({0, 1.0f, 0});
        auto* shell = car->addComponent<BoxCollider>();
        shell->size = {1.8f, 0.6f, 4};
        rb = body(car, 1200);
        // The order matters, because the tests pick wheels by index: 0 and 1 are the front pair,
        // left then right, and 2 and 3 the rear pair.
        const Vec3 corners[] = {
            {-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
        for (const Vec3& c : corners) {
            GameObject* w = engine.createObject("Wheel", &car->transform());
            w->transform().setLocalPosition(c);
            auto* wc = w->addComponent<WheelCollider>();
            wc->radius = 0.35f;
            wc->suspensionDistance = 0.3f;
            wheels.push_back(wc);
        }
    }
    GameObject* car = nullptr;
    Rigidbody* rb = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(VehicleTest, RestsOnItsSuspensionDrivesAndSteers) {
    steps(100);
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0, 0.02f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->gameObject().name, "Ground");
        // Each wheel carries a quarter of the weight, 1200 * 9.81 / 4 = 2943.
        EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 400);
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.35f, 0.03f); // wheel centre one radius above the ground
    }
    const Vec3 rest = car->transform().position();
    // Lying on its shell, the car would be at 0.3, half the shell's height, so this shows that the
    // wheels hold it up.
    EXPECT_GT(rest.y, 0.5f);

    for (WheelCollider* w : {wheels[2], wheels[3]})
        w->motorTorque = 800;
    steps(100);
    const Vec3 driven = car->transform().position();
    // Two torques of 800 at a radius of 0.35 push with about 4570, which is 3.8 m/s² for 1200 kg
    // and some 7.6 m in 2 s before losses.
    EXPECT_GT(driven.z - rest.z, 3.0f);
    EXPECT_NEAR(driven.x, rest.x, 0.1f);
    EXPECT_GT(wheels[2]->rpm(), 10.0f);

    for (WheelCollider* w : {wheels[0], wheels[1]})
        w->steerAngle = 25; // right
    steps(100);
    EXPECT_GT(car->transform().position().x - driven.x, 1.0f);
    EXPECT_GT(car->transform().eulerAngles().y, 10.0f);
    // The upper bound tells right from left: a left turn would read as a negative angle or as one
    // above 180.
    EXPECT_LT(car->transform().eulerAngles().y, 180.0f);

    for (WheelCollider* w : wheels) {
        w->motorTorque = 0;
        w->steerAngle = 0;
        w->brakeTorque = 3000;
    }
    steps(200);
    EXPECT_LT(rb->speed(), 0.2f);
}

TEST_F(VehicleTest, RadiusChangesEachFrameAndDisabledWheelsDrop) {
    steps(60);
    const float before = car->transform().position().y;
    for (WheelCollider* w : wheels)
        w->radius = 0.55f;
    steps(60);
    // The load on the springs is unchanged, so the car rises by the growth in radius, 0.55 - 0.35.
    EXPECT_NEAR(car->transform().position().y - before, 0.2f, 0.03f);
    for (WheelCollider* w : wheels)
        w->gameObject().setActive(false);
    steps(60);
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_NEAR(car->transform().position().y, 0.3f, 0.05f); // the shell sits on the ground
}

} // namespace
} // namespace fc::test
