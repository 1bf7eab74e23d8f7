// Transforms, rotations, random ranges, number formats and web addresses.
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace {
// Compares by distance, so the tolerance covers the whole vector and not each component alone.
void expectNear(const fc::Vec3& a, const fc::Vec3& b) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
} // namespace

// Keeping the world pose turns the child's offset of 5 along +Z into local (-5,0,0). Detaching
// without keeping it retains those local numbers, so they become the world position. Parenting a
// transform to itself is refused.
TEST(Transform, reparenting_keeps_or_resets_the_world_pose) {
    fc::Engine e;
    fc::GameObject* parent = e.createObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    fc::GameObject* child = e.createObject("child");
    child->transform().setPosition({10, 0, 5});
    child->transform().setParent(&parent->transform(), true);
    expectNear(child->transform().position(), {10, 0, 5});
    expectNear(child->transform().localPosition(),
               {-5, 0, 0}); // parent faces +X, so +Z is its left
    child->transform().setParent(nullptr, false);
    expectNear(child->transform().position(), {-5, 0, 0});
    EXPECT_FALSE(parent->transform().setParent(&parent->transform()));
}

// Moving a transform already marked skips its children; a cleared flag, a watcher that
// listens again or a read pose below it must still see the next move.
TEST(Transform, a_move_after_a_clear_a_relisten_or_a_read_reaches_everything_below) {
    struct Counter : fc::TransformWatcher {
        int told = 0;
        void transformChanged() override { ++told; }
    } watcher;
    fc::Engine e;
    fc::Transform& root = e.createObject("root")->transform();
    fc::Transform& mid = e.createObject("mid", &root)->transform();
    fc::Transform& leaf = e.createObject("leaf", &mid)->transform();
    leaf.addWatcher(watcher);
    // The watcher may be told more than once for one move, so the test asks for at least one call
    // and later only for an increase.
    root.setPosition({1, 0, 0});
    EXPECT_TRUE(leaf.hasChanged());
    EXPECT_GE(watcher.told, 1);
    leaf.clearChanged();
    mid.setLocalPosition({0, 1, 0});
    EXPECT_TRUE(leaf.hasChanged()) << "the middle was marked before the leaf was cleared";
    const int told = watcher.told;
    // Makes the leaf ready to notify its watcher again; the next move of the root, two levels up,
    // must then reach it.
    leaf.unmark();
    root.setPosition({2, 0, 0});
    EXPECT_GT(watcher.told, told);
    // Reading the position brings the leaf up to date: 2 from the root plus 1 from the middle's
    // local height. The root's next move must make that pose stale again, or the second read would
    // still return 2.
    expectNear(leaf.position(), {2, 1, 0});
    root.setPosition({3, 0, 0});
    expectNear(leaf.position(), {3, 1, 0});
    leaf.removeWatcher(watcher);
}

// The angles are compared as plain numbers, so `toEuler` has to return them in the 0 to 360 range:
// 350 must come back as 350, not as -10.
TEST(Transform, euler_angles_round_trip_and_directions_follow_rotation) {
    for (const fc::Vec3 e :
         {fc::Vec3{0, 0, 0}, fc::Vec3{30, 45, 10}, fc::Vec3{350, 270, 5}, fc::Vec3{10, 180, 0}})
        expectNear(fc::toEuler(fc::fromEuler(e)), e);
    const fc::Quat yaw90 = fc::fromEuler({0, 90, 0});
    expectNear(yaw90 * fc::kForward, {1, 0, 0});
    expectNear(fc::fromEuler({90, 0, 0}) * fc::kForward, {0, -1, 0}); // positive pitch looks down
    expectNear(fc::lookRotation({1, 0, 0}) * fc::kForward, {1, 0, 0});
}

// Two generators with the same seed must agree draw by draw, so both are advanced once per pass.
// 2000 draws are plenty to meet both ends, 0 and 11, while 12 must never appear.
TEST(Random, integer_draws_are_half_open_and_seeded) {
    fc::Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(0, 12);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 12);
        sawLow |= v == 0;
        sawHigh |= v == 11;
        ASSERT_EQ(v, b.range(0, 12));
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its bound.
    EXPECT_EQ(a.range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // Unlike the integer version, the float draw is allowed to reach its upper bound.
        const float f = a.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
}

// Halves round up for these positive values, not to even: 2.5 gives "03". Two digits are a
// minimum, so 99.6 widens to "100", and the minus sign is not counted: -3 gives "-03".
TEST(Format, two_digit_readouts_round_and_pad) {
    const std::pair<double, const char*> cases[] = {{0, "00"},   {7, "07"},     {7.4, "07"},
                                                    {7.5, "08"}, {99.6, "100"}, {123, "123"},
                                                    {-3, "-03"}, {2.5, "03"}};
    for (const auto& [v, s] : cases)
        EXPECT_EQ(fc::formatTwoDigits(v), s) << v;
}

// An address needs an http or https scheme in any letter case, followed by a host; one containing
// a space is refused. Other schemes are refused however well formed they are.
TEST(Application, only_web_addresses_are_opened) {
    const std::pair<const char*, bool> cases[] = {{"https://example.com/privacy", true},
                                                  {"http://example.com", true},
                                                  {"HTTPS://Example.com", true},
                                                  {"", false},
                                                  {"intent://x#Intent", false},
                                                  {"file:///etc/passwd", false},
                                                  {"javascript:alert(1)", false},
                                                  {"https://", false},
                                                  {"https:///path", false},
                                                  {"https://a b", false},
                                                  {"market://details?id=x", false}};
    for (const auto& [address, opens] : cases) {
        // Fresh services and a fresh log for each case, so neither an earlier address nor an
        // earlier error can leak into the checks. An opened address is stored with its letter case
        // unchanged; a refused one leaves the field empty and logs exactly one error.
        fc::AppServices app;
        fc::LogCapture log;
        EXPECT_EQ(fc::openAddress(app, address), opens) << address;
        EXPECT_EQ(app.lastOpenedAddress, opens ? address : "");
        EXPECT_EQ(log.errorCount(), opens ? 0 : 1);
    }
}
