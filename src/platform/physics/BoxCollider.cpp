#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace fc {

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
    c.field("size", &BoxCollider::size);
}

Collider::ShapeKey BoxCollider::shapeKey() const {
    return {size.x, size.y, size.z, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
    const Vec3 half = glm::max(glm::abs(size) * scale * 0.5f, Vec3(1e-3f));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

} // namespace fc
