// The cloth strip: hangs straight at rest, trails what carries it and leans with the wind,
// holds its lengths while swung, stays out of capsules, and survives bad frames.
#include "platform/kits/ClothStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fc::test {
namespace {

constexpr float kDt = 1.0f / 60;

// Three anchors 0.4 m apart across x at height 2, shifted by `at`.
std::vector<Vec3> shoulders(Vec3 at = Vec3(0)) {
    return {at + Vec3(-0.2f, 2, 0), at + Vec3(0, 2, 0), at + Vec3(0.2f, 2, 0)};
}

Vec3 hemCentre(const ClothStrip& s) {
    return s.point(s.settings().rows - 1, 1);
}

bool allFinite(const ClothStrip& s) {
    for (const Vec3& p : s.points())
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

TEST(ClothStrip, HangsStraightDownUnderGravityAtRest) {
    ClothStrip s;
    const auto a = shoulders();
    for (int i = 0; i < 240; ++i)
        s.step(kDt, a, {});
    const float seg = s.segmentLength();
    for (int r = 0; r < s.settings().rows; ++r)
        for (int c = 0; c < 3; ++c) {
            const Vec3 p = s.point(r, c);
            EXPECT_NEAR(p.x, a[static_cast<size_t>(c)].x, 0.01f) << r << "," << c;
            EXPECT_NEAR(p.z, 0, 0.01f) << r << "," << c;
            EXPECT_NEAR(p.y, 2 - seg * static_cast<float>(r), 0.02f) << r << "," << c;
        }
}

// Carried or standing in a wind, the hem leans the way the air goes past it, the more the
// faster the air, and still hangs below the anchors.
TEST(ClothStrip, TrailsBehindWhenCarriedAndLeansWithTheWind) {
    struct Case {
        const char* name;
        Vec3 velocity, wind, lean;
    } cases[] = {
        {"stand in a -z breeze", {0, 0, 0}, {0, 0, -3}, {0, 0, -1}},
        {"run along +z", {0, 0, 6}, {0, 0, 0}, {0, 0, -1}},
        {"glide along -z", {0, 0, -14}, {0, 0, 0}, {0, 0, 1}},
    };
    float last = 0;
    for (const Case& k : cases) {
        ClothStrip s;
        Vec3 at(0);
        for (int i = 0; i < 120; ++i) {
            at += k.velocity * kDt;
            s.step(kDt, shoulders(at), {}, k.wind);
        }
        const Vec3 off = hemCentre(s) - (at + Vec3(0, 2, 0));
        const float lean = glm::dot(off, k.lean);
        EXPECT_GT(lean, std::max(last, 0.1f * s.settings().length)) << k.name;
        EXPECT_LT(off.y, 0) << k.name; // it does not fly up over the anchors
        last = lean;
    }
}

TEST(ClothStrip, KeepsItsSegmentLengthsWhileSwung) {
    ClothStrip s;
    const float seg = s.segmentLength();
    float worst = 0;
    for (int i = 0; i < 300; ++i) {
        const float t = static_cast<float>(i) * kDt;
        s.step(kDt, shoulders({std::sin(t * 6) * 0.8f, std::sin(t * 9) * 0.3f, 0}), {}, {0, 0, 3});
        for (int r = 0; r + 1 < s.settings().rows; ++r)
            for (int c = 0; c < 3; ++c)
                worst = std::max(
                    worst, std::abs(glm::distance(s.point(r, c), s.point(r + 1, c)) - seg) / seg);
    }
    EXPECT_LT(worst, 0.1f);
}

// A back the strip is pressed against: carried backward, the cloth would swing through it.
TEST(ClothStrip, StaysOutOfItsColliders) {
    ClothStrip s;
    Vec3 at(0);
    float deepest = 1;
    for (int i = 0; i < 180; ++i) {
        at += Vec3(0, 0, -5) * kDt;
        const ClothCapsule back{at + Vec3(0, 0.6f, 0.15f), at + Vec3(0, 1.9f, 0.15f), 0.15f};
        s.step(kDt, shoulders(at), std::span(&back, 1));
        for (int r = 1; r < s.settings().rows; ++r)
            for (int c = 0; c < 3; ++c) {
                const Vec3 p = s.point(r, c);
                const float y = std::clamp(p.y, back.a.y, back.b.y);
                deepest =
                    std::min(deepest, glm::distance(p, Vec3(back.a.x, y, back.a.z)) / back.radius);
            }
    }
    EXPECT_GT(deepest, 0.99f);
}

TEST(ClothStrip, StaysFiniteThroughHugeStepsTeleportsAndBadInput) {
    ClothStrip s;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.step(kDt, shoulders(), {});
    s.step(1e6f, shoulders(), {}, {1e6f, 0, 0});
    EXPECT_TRUE(allFinite(s));
    s.step(nan, shoulders(), {});
    s.step(kDt, shoulders({nan, 0, 0}), {});
    s.step(kDt, {}, {}); // a wrong anchor count is ignored
    EXPECT_TRUE(allFinite(s));
    // A teleport far away hangs it afresh at the new place rather than stretching it there.
    const Vec3 far(5000, -20, 300);
    s.step(kDt, shoulders(far), {});
    EXPECT_TRUE(allFinite(s));
    EXPECT_LT(glm::distance(hemCentre(s), far + Vec3(0, 2 - s.settings().length, 0)), 0.05f);
}

} // namespace
} // namespace fc::test
