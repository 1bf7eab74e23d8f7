#pragma once
#include "platform/physics/Collider.h"

namespace fc {

// A capsule along one local axis (0 X, 1 Y, 2 Z); height includes both caps.
class CapsuleCollider : public Collider {
    FC_COMPONENT(CapsuleCollider, fc::Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;

    ShapeKey shapeKey() const override;
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

} // namespace fc
