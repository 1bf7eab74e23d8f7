#pragma once
// Base of every collider. A collider under a live Rigidbody (on its object or below it)
// becomes part of that body; one without a body is static. Fields may change at run
// time: the world notices the change at the next step. A static collider costs nothing
// per step, so after writing its fields (size, center, isTrigger, material...) once it is
// in the world, call markChanged(); moving it, its layer or enabling it needs nothing.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <array>
#include <memory>

class btCollisionShape;

namespace fc {

struct ColliderRec;
class PhysicsWorld;

class Collider : public Component {
    FC_COMPONENT(Collider, fc::Component)
public:
    Vec3 center{0};
    bool isTrigger = false;
    PhysicsMaterial material;

    // The body this collider belongs to, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds (empty at the origin before the first sync).
    void bounds(Vec3& min, Vec3& max) const;

    // Has the world read this collider's fields again at the next step or query.
    void markChanged();

    void onEnable() override;
    void onDisable() override;

    // ---- for the physics world ---------------------------------------------------------
    // Everything the shape is built from; a change rebuilds it.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey shapeKey() const = 0;
    // The Bullet shape for the given world scale.
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
    // Controllers keep their own moving object and never join a body's compound.
    virtual bool isController() const { return false; }
    ColliderRec* rec() const { return rec_; }

private:
    friend class PhysicsWorld;
    ColliderRec* rec_ = nullptr;
};

} // namespace fc
