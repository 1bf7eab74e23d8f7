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

    // The capsule in world space: the axis from the centre of one cap to the other, and
    // the radius, both with the object's scale.
    struct Segment {
        Vec3 a{0}, b{0};
        float radius = 0;
        Vec3 closestAxisPoint(const Vec3& p) const;
        // Distance from `p` to the capsule's surface; negative inside.
        float surfaceDistance(const Vec3& p) const;
    };
    Segment worldSegment() const;

    ShapeKey shapeKey() const override;
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
};

} // namespace fc
