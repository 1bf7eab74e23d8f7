#pragma once
// Vectors, quaternions and the small helpers game code shares. The world is left-handed:
// +X right, +Y up, +Z forward; Euler angles are degrees, applied roll (Z), pitch (X), yaw (Y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler degrees (x pitch, y yaw, z roll): yaw * pitch * roll.
Quat fromEuler(const Vec3& degrees);
// Euler degrees in [0, 360) of a rotation (inverse of fromEuler).
Vec3 toEuler(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible;
// identity when forward is (nearly) zero.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat angleAxis(float degrees, const Vec3& axis);
// Turns `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle between two rotations in degrees.
float angleBetween(const Quat& a, const Quat& b);
// Rotation taking direction `from` onto direction `to`.
Quat fromToRotation(const Vec3& from, const Vec3& to);

// Unit vector, or zero when shorter than 1e-5.
Vec3 normalizedOrZero(const Vec3& v);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float moveTowards(float current, float target, float maxDelta);
// Angle between two directions in degrees (0..180).
float angleBetween(const Vec3& a, const Vec3& b);
// Signed angle from a to b around axis, degrees (-180..180).
float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
// Wraps degrees into [0, 360).
float wrapDegrees(float degrees);
// Shortest signed difference b - a in degrees (-180..180].
float deltaAngle(float a, float b);
// The "eases toward" rule: value += (target - value) * min(1, rate * dt).
float easeToward(float value, float target, float rate, float dt);
Vec3 easeToward(const Vec3& value, const Vec3& target, float rate, float dt);

} // namespace fc
