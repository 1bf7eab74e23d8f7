/*
 * Builds a Bullet sphere from the radius, which is also the only value in the shape key.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace fc {

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
    c.field("radius", &SphereCollider::radius);
}

Collider::ShapeKey SphereCollider::shapeKey() const {
    return {radius, 0, 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    // The largest axis keeps it round: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(1e-3f, std::abs(radius) * s));
}

} // namespace fc
