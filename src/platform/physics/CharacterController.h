#pragma once
// A capsule moved by explicit displacements: slides along walls, climbs steps up to
// stepOffset and slopes up to slopeLimit. No gravity of its own.
#include "platform/physics/Collider.h"

namespace fc {

class CharacterController : public Collider {
    FC_COMPONENT(CharacterController, fc::Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f; // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    float minMoveDistance = 0.0f;

    // Moves by `displacement` (world space) now and returns CollisionFlags bits.
    int32_t Move(const Vec3& displacement);
    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    int32_t collisionFlags() const { return flags_; }
    Vec3 velocity() const { return velocity_; }

    ShapeKey shapeKey() const override;
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    bool isController() const override { return true; }

private:
    int32_t flags_ = CollidedNone;
    Vec3 velocity_{0};
};

} // namespace fc
