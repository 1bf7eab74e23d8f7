/*
 * Defines a collider by a single radius, given before the scale passed to createShape is applied.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace fc {

class SphereCollider : public Collider {
    FC_COMPONENT(SphereCollider, fc::Collider)
public:
    float radius = 0.5f;

    ShapeKey shapeKey() const override;
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

} // namespace fc
