/*
 * Checks raycasts, linecasts, sphere casts and overlap queries against a fixed row of boxes, and
 * against compound bodies and meshes. The tests vary layer mask and trigger rule and compare the
 * objects reported, their order and the distances. No physics steps are run: queries see newly
 * created colliders directly, while moved or reshaped statics are made visible with
 * syncTransforms().
 */
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace fc::test {
namespace {

// A row of 1 m boxes along +Z: solid at z=5 (layer 1), trigger at z=3 (layer 2),
// solid at z=8 (layer 3).
class QueriesTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The creation order (solid, trigger, far) differs on purpose from the order along Z
        // (trigger, solid, far), so a test can tell sorting by distance from sorting by creation.
        // The near faces are at z = 4.5, 2.5 and 7.5.
        solid = box("Solid", {0, 0, 5}, Vec3(1), false, 1);
        trigger = box("Trigger", {0, 0, 3}, Vec3(1), true, 2);
        far = box("Far", {0, 0, 8}, Vec3(1), false, 3);
    }
    GameObject* solid = nullptr;
    GameObject* trigger = nullptr;
    GameObject* far = nullptr;
};

TEST_F(QueriesTest, RaycastHonoursMaskAndTriggerRule) {
    struct Case {
        uint32_t mask;
        QueryTriggers triggers;
        const char* expected; // null: no hit
    } cases[] = {{kAllLayers, QueryTriggers::Collide, "Trigger"},
                 {kAllLayers, QueryTriggers::Ignore, "Solid"},
                 {1u << 3, QueryTriggers::Collide, "Far"},
                 {1u << 0, QueryTriggers::Collide, nullptr}};
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = world.raycast({0, 0, 0}, kForward, hit, 100, c.mask, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.mask;
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name, c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->getComponent<Collider>());
    }
    RaycastHit hit;
    // The direction has length 2, yet the distance is expected in metres (4.5), so the ray must
    // normalise it.
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 2}, hit, 100, kAllLayers, QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(world.raycast({0, 0, 0}, kForward, 2.0f)); // too short
}

TEST_F(QueriesTest, RaycastAllIsNearestFirstAndLinecastStopsAtItsEnd) {
    auto hits = world.raycastAll({0, 0, 0}, kForward, 100);
    ASSERT_EQ(hits.size(), 3u);
    // The trigger comes first although it was created second.
    EXPECT_EQ(hits[0].gameObject, trigger);
    EXPECT_EQ(hits[1].gameObject, solid);
    EXPECT_EQ(hits[2].gameObject, far);
    EXPECT_EQ(world.raycastAll({0, 0, 0}, kForward, 100, kAllLayers, QueryTriggers::Ignore).size(),
              2u);

    RaycastHit hit;
    // The line ends 0.1 m before the solid box's face at 4.5; the trigger it passes through on the
    // way is ignored.
    EXPECT_FALSE(world.linecast({0, 0, 0}, {0, 0, 4.4f}, hit, kAllLayers, QueryTriggers::Ignore));
    ASSERT_TRUE(world.linecast({0, 0, 0}, {0, 0, 6}, hit, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject, solid);
}

TEST_F(QueriesTest, SphereCastHitsWhatARayMisses) {
    RaycastHit hit;
    // 1.2 to the side: the ray passes the boxes, a sphere of radius 1 touches them.
    EXPECT_FALSE(world.raycast({1.2f, 0, 0}, kForward, 100));
    ASSERT_TRUE(
        world.sphereCast({1.2f, 0, 0}, 1, kForward, hit, 100, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject, solid);
    // The sphere's centre passes 0.7 m beside the box's side at x = 0.5, so it touches the front
    // edge sqrt(1 - 0.49), about 0.71 m, before reaching z = 4.5: a distance of about 3.79.
    EXPECT_GT(hit.distance, 3.5f);
    EXPECT_LT(hit.distance, 4.5f);
    // Layer 2 holds only the trigger, and triggers are ignored, so mask and rule together exclude
    // everything.
    EXPECT_FALSE(
        world.sphereCast({1.2f, 0, 0}, 1, kForward, hit, 100, 1u << 2, QueryTriggers::Ignore));
}

TEST_F(QueriesTest, OverlapsListCollidersInCreationOrderWithMaskAndTriggers) {
    auto all = world.overlapSphere({0, 0, 5.5f}, 3);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0]->gameObject(), solid);
    EXPECT_EQ(&all[1]->gameObject(), trigger);
    EXPECT_EQ(&all[2]->gameObject(), far);
    auto solids = world.overlapSphere({0, 0, 5.5f}, 3, kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(solids.size(), 2u);
    // The size is given as half extents, so the box covers z = 2.4..5.6 and touches both the
    // trigger and the solid box; only the mask removes the latter.
    auto masked = world.overlapBox({0, 0, 4}, {0.5f, 0.5f, 1.6f}, Quat(1, 0, 0, 0), 1u << 2);
    ASSERT_EQ(masked.size(), 1u);
    EXPECT_EQ(&masked[0]->gameObject(), trigger);
    // A long thin box reaches the far cube; turned across, it does not.
    EXPECT_TRUE(world.checkBox({0, 0, 6.7f}, {0.1f, 0.1f, 1.0f}, Quat(1, 0, 0, 0)));
    // Unturned, the box spans z = 5.7..7.7 and reaches into the far cube, which begins at 7.5.
    // Turned by 90 degrees about Y it spans only 6.6..6.8, in the gap between solid and far.
    EXPECT_FALSE(world.checkBox({0, 0, 6.7f}, {0.1f, 0.1f, 1.0f}, fromEuler({0, 90, 0})));
    EXPECT_FALSE(world.checkSphere({0, 10, 0}, 1));
}

TEST_F(QueriesTest, HitsReportTheBodyOfACompoundChildAndMeshes) {
    GameObject* car = engine.createObject("Car");
    // Placed 20 m up so that the row from SetUp stays out of these rays.
    car->transform().setPosition({0, 20, 0});
    Rigidbody* rb = body(car, 1, false);
    GameObject* bumper = engine.createObject("Bumper", &car->transform());
    bumper->transform().setLocalPosition({0, 0, 2});
    bumper->setLayer(4);
    bumper->addComponent<BoxCollider>();
    auto* cap = car->addComponent<CapsuleCollider>();
    cap->direction = 2;

    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 20, 10}, -kForward, hit, 100, 1u << 4));
    EXPECT_EQ(hit.gameObject, bumper);
    // The bumper has no body of its own; the hit names the one on its parent.
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(world.raycast({0, 20, 10}, -kForward, hit, 100, 1u << 0));
    EXPECT_EQ(hit.gameObject, car); // the bumper is skipped by the mask
    // The ray meets the end of the capsule lying along Z, 1 m from the car's centre.
    EXPECT_NEAR(hit.point.z, 1, 1e-3f);

    GameObject* ramp = engine.createObject("Ramp");
    ramp->transform().setPosition({0, 40, 0});
    auto* mesh = ramp->addComponent<MeshCollider>();
    // Two triangles form a flat 2 m square, wound so that its face points up toward the ray coming
    // from above.
    mesh->setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    ASSERT_TRUE(world.raycast({0.5f, 45, 0.2f}, -kUp, hit, 10));
    EXPECT_EQ(hit.gameObject, ramp);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);

    // A new mesh on a static collider already in the world is read at the next sync.
    mesh->setMesh({{-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}}, {0, 2, 1, 0, 3, 2});
    world.syncTransforms();
    ASSERT_TRUE(world.raycast({0.5f, 45, 0.2f}, -kUp, hit, 10));
    // The new square lies 2 m higher, at y = 42, so the ray from 45 is 2 m shorter than before.
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
}

TEST_F(QueriesTest, MovedStaticsAreSeenAfterSyncOrStep) {
    solid->transform().setPosition({0, 0, 50});
    world.syncTransforms();
    auto hits = world.raycastAll({0, 0, 0}, kForward, 100, kAllLayers, QueryTriggers::Ignore);
    ASSERT_EQ(hits.size(), 2u);
    // At z = 50 the solid box is now behind the far one, so the order of the hits swaps.
    EXPECT_EQ(hits[0].gameObject, far);
    EXPECT_EQ(hits[1].gameObject, solid);
    solid->setActive(false);
    // Unlike the move, the deactivation shows up without another sync.
    EXPECT_EQ(world.raycastAll({0, 0, 0}, kForward, 100, kAllLayers, QueryTriggers::Ignore).size(),
              1u);
}

} // namespace
} // namespace fc::test
