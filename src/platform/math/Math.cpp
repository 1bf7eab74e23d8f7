/*
 * Converts between Euler degrees and quaternions and supplies the turning, stepping and easing
 * helpers built on them. The functions share no state, so results depend on the arguments alone.
 * Direction helpers pass their input through normalizedOrZero and treat a zero vector as a case of
 * its own, which keeps NaN out of the results. Angle helpers build on wrapDegrees, and
 * rotateTowards on the quaternion angleBetween.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace fc {

Quat fromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat yaw = glm::angleAxis(r.y, kUp);
    const Quat pitch = glm::angleAxis(r.x, kRight);
    const Quat roll = glm::angleAxis(r.z, kForward);
    return yaw * pitch * roll;
}

Vec3 toEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Matrix of yaw*pitch*roll; pitch comes from the forward vector's height.
    const Vec3 f = q * kForward;
    const Vec3 u = q * kUp;
    const Vec3 r = q * kRight;
    // For yaw * pitch * roll the forward vector's height is -sin(pitch). Rounding can push it just
    // past 1, where asin gives NaN, hence the clamp. A pitch of -30 has f.y = 0.5, comes out as
    // -30 and is returned as 330.
    const float sinPitch = std::clamp(-f.y, -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0, roll = 0;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        yaw = std::atan2(-r.z, r.x);
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: pick any right vector.
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), normalizedOrZero(axis));
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. A 90 degree turn
    // has a dot of 0.7071, whose acos is 45 degrees, doubled to 90.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    // The tiny-angle test also keeps the division below away from zero. A negative maxDegrees
    // gives a slerp factor of 0 and returns `from`.
    if (angle <= 1e-4f || angle <= maxDegrees) return to;
    return glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalizedOrZero(from), b = normalizedOrZero(to);
    if (a == Vec3(0) || b == Vec3(0)) return Quat(1, 0, 0, 0);
    return Quat(a, b);
}

Vec3 normalizedOrZero(const Vec3& v) {
    const float len = glm::length(v);
    return len < 1e-5f ? Vec3(0) : v / len;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const Vec3 na = normalizedOrZero(a), nb = normalizedOrZero(b);
    if (na == Vec3(0) || nb == Vec3(0)) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f)));
}

float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    const float unsignedAngle = angleBetween(a, b);
    // Turning from kForward to kRight about kUp gives +90, the reverse -90.
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -unsignedAngle : unsignedAngle;
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative input plus 360 can round to exactly 360 in float, which must become 0.
    return w >= 360.0f ? 0.0f : w;
}

float deltaAngle(float a, float b) {
    float d = wrapDegrees(b - a);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, returned as -20.
    return d > 180.0f ? d - 360.0f : d;
}

float easeToward(float value, float target, float rate, float dt) {
    // The cap at 1 makes a long frame land on the target instead of overshooting it.
    return value + (target - value) * std::min(1.0f, rate * dt);
}

Vec3 easeToward(const Vec3& value, const Vec3& target, float rate, float dt) {
    return value + (target - value) * std::min(1.0f, rate * dt);
}

} // namespace fc
