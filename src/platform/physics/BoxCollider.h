/*
 * A box collider whose shape key holds its size, so changing it rebuilds the shape.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace fc {

class BoxCollider : public Collider {
    FC_COMPONENT(BoxCollider, fc::Collider)
public:
    Vec3 size{1};

    ShapeKey shapeKey() const override;
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

} // namespace fc
