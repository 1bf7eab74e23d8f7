#include "platform/anim/TwoBoneIk.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {
constexpr float kEps = 1e-4f;

float angleOf(const Vec3& a, const Vec3& b) {
    return std::acos(std::clamp(glm::dot(normalizedOrZero(a), normalizedOrZero(b)), -1.0f, 1.0f));
}

// Any unit vector perpendicular to `v`.
Vec3 perpendicular(const Vec3& v) {
    const Vec3 p = glm::cross(v, std::abs(v.y) < 0.9f ? kUp : kRight);
    return normalizedOrZero(p);
}

// Turns `t` about a world axis by `radians`, keeping its world position.
void turnWorld(Transform& t, const Vec3& axis, float radians) {
    if (std::abs(radians) < 1e-7f) return;
    t.setRotation(glm::angleAxis(radians, axis) * t.rotation());
}
} // namespace

void solveTwoBoneIk(Transform& upper, Transform& lower, Transform& end, const Vec3& goal,
                    float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    const Vec3 a = upper.position(), b = lower.position(), c = end.position();
    const Vec3 t = glm::mix(c, goal, weight);
    const float lab = glm::length(b - a), lcb = glm::length(c - b);
    if (lab < kEps || lcb < kEps) return;
    const float lat = std::clamp(glm::length(t - a), kEps, lab + lcb - kEps);

    // Interior angles now and as the law of cosines wants them for the goal distance.
    const float acAb0 = angleOf(c - a, b - a);
    const float baBc0 = angleOf(a - b, c - b);
    const float acAb1 =
        std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2 * lab * lat), -1.0f, 1.0f));
    const float baBc1 =
        std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2 * lab * lcb), -1.0f, 1.0f));

    Vec3 bendAxis = normalizedOrZero(glm::cross(c - a, b - a));
    if (glm::length(bendAxis) < 0.5f)
        bendAxis = perpendicular(c - a); // straight chain: pick a plane
    turnWorld(upper, bendAxis, acAb1 - acAb0);
    turnWorld(lower, bendAxis, baBc1 - baBc0);

    // Swing the whole chain so that the end points at the goal.
    const Vec3 c1 = end.position();
    const Vec3 swingAxis = normalizedOrZero(glm::cross(c1 - a, t - a));
    if (glm::length(swingAxis) > 0.5f) turnWorld(upper, swingAxis, angleOf(c1 - a, t - a));
}

void turnToward(Transform& bone, const Vec3& target, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    const Vec3 to = target - bone.position();
    if (weight <= 0 || glm::length(to) < kEps) return;
    const Quat full = fromToRotation(bone.forward(), to);
    bone.setRotation(glm::slerp(Quat(1, 0, 0, 0), full, weight) * bone.rotation());
}

} // namespace fc
