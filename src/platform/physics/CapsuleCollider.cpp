/*
 * Turns radius, height and direction into a Bullet capsule for the simulation, and into a
 * world-space segment for distance tests. Both routes scale the radius across the axis and the
 * height along it, then take the caps out of the height. That arithmetic is written twice, so a
 * change to one must be made in the other.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace fc {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    c.field("radius", &CapsuleCollider::radius);
    c.field("height", &CapsuleCollider::height);
    c.field("direction", &CapsuleCollider::direction);
}

namespace {
// A capsule stays round, so the larger of the two scales across the axis wins: scale (1, 2, 3)
// along Y gives 3.
float acrossScale(int axis, const Vec3& scale) {
    return axis == 0   ? std::max(scale.y, scale.z)
           : axis == 1 ? std::max(scale.x, scale.z)
                       : std::max(scale.x, scale.y);
}
// Falls back to Y as createShape() does, but without logging.
int axisOf(int32_t direction) {
    return direction >= 0 && direction <= 2 ? direction : 1;
}
} // namespace

CapsuleCollider::Segment CapsuleCollider::worldSegment() const {
    const int axis = axisOf(direction);
    const Vec3 scale = glm::abs(transform().lossyScale());
    const float r = std::max(1e-3f, std::abs(radius) * acrossScale(axis, scale));
    // From the middle to a cap centre: height 2 and radius 0.5 at unit scale give 0.5. A height
    // under the diameter gives 0, a sphere.
    const float half = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - r);
    Vec3 along{0};
    along[axis] = 1;
    const Mat4& m = transform().localToWorld();
    const Vec3 c = Vec3(m * Vec4(center, 1));
    // Normalized because the matrix carries the scale, which half already includes.
    const Vec3 dir = normalizedOrZero(Vec3(m * Vec4(along, 0)));
    return {c - dir * half, c + dir * half, r};
}

Vec3 CapsuleCollider::Segment::closestAxisPoint(const Vec3& p) const {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A sphere has a equal to b, and the test avoids dividing by zero.
    return len2 > 0 ? a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : a;
}

float CapsuleCollider::Segment::surfaceDistance(const Vec3& p) const {
    return glm::distance(p, closestAxisPoint(p)) - radius;
}

Collider::ShapeKey CapsuleCollider::shapeKey() const {
    return {radius, height, static_cast<float>(direction), 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        logError("CapsuleCollider: direction " + std::to_string(direction) +
                 " is not 0, 1 or 2; using 1 (Y)");
        axis = 1;
    }
    const float across = acrossScale(axis, scale);
    const float r = std::max(1e-3f, std::abs(radius) * across);
    // Bullet wants the length between the cap centres, not the full height.
    const float cylinder = std::max(0.0f, std::abs(height) * scale[axis] - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

} // namespace fc
