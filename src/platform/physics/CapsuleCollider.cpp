#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"

#include <btBulletCollisionCommon.h>

namespace fc {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
    c.field("radius", &CapsuleCollider::radius);
    c.field("height", &CapsuleCollider::height);
    c.field("direction", &CapsuleCollider::direction);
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
    const float across = axis == 0   ? std::max(scale.y, scale.z)
                         : axis == 1 ? std::max(scale.x, scale.z)
                                     : std::max(scale.x, scale.y);
    const float r = std::max(1e-3f, std::abs(radius) * across);
    const float cylinder = std::max(0.0f, std::abs(height) * scale[axis] - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

} // namespace fc
