#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace fc {
namespace {

// One attempt at a move, with or without lifting over steps first.
struct MoveResult {
    Vec3 position{0};
    int32_t flags = CollidedNone;
    bool steepLanding = false;
};

class Mover {
public:
    Mover(PhysicsWorld::Impl& impl, const CharacterController& cc, const ColliderRec& rec)
        : impl_(impl), cc_(cc), shape_(static_cast<const btConvexShape&>(*rec.shape)),
          cosLimit_(std::cos(glm::radians(cc.slopeLimit))) {
        filter_.solidOnly = true;
        filter_.ignoreSelf = &rec;
        filter_.ignoreBody = rec.body;
        filter_.layerMask = impl.collidesWith(cc.gameObject().layer());
    }

    MoveResult run(Vec3 pos, const Vec3& displacement, bool wasGrounded, bool stepUp) {
        MoveResult out;
        const float footStart = pos.y - cc_.height * 0.5f;
        const Vec3 horizontal(displacement.x, 0, displacement.z);
        const float vertical = displacement.y;
        float lifted = 0;
        const float reach = glm::length(horizontal);
        if (stepUp && reach > 1e-6f && vertical <= 0) {
            // High enough for a step, or for the steepest walkable slope over this move.
            lifted = std::max(cc_.stepOffset,
                              reach * std::tan(glm::radians(std::min(cc_.slopeLimit, 89.0f))) +
                                  cc_.skinWidth);
            RaycastHit hit;
            float fraction = 1;
            if (sweep(pos, pos + kUp * lifted, hit, fraction))
                lifted = std::max(0.0f, fraction * lifted - cc_.skinWidth);
            pos.y += lifted;
        }
        if (vertical > 0) pos = straight(pos, kUp * vertical, CollidedAbove, out.flags);
        pos = slide(pos, horizontal, out.flags);
        const float down = lifted + std::max(0.0f, -vertical);
        const float snap = wasGrounded && vertical <= 0 ? cc_.stepOffset : 0.0f;
        if (down + snap > 0) {
            RaycastHit hit;
            float fraction = 1;
            const float drop = down + snap;
            if (sweep(pos, pos - kUp * drop, hit, fraction)) {
                pos.y -= std::max(0.0f, fraction * drop - cc_.skinWidth);
                out.flags |= CollidedBelow;
                // Resting on an edge: fine for a low step, not for a high one or a steep face.
                out.steepLanding =
                    hit.normal.y < cosLimit_ && (hit.point.y - footStart > cc_.stepOffset + 1e-3f ||
                                                 steepUnder(hit.point, horizontal));
            } else {
                pos.y -= down;
            }
        }
        out.position = pos;
        return out;
    }

private:
    // A capsule resting on an edge reports a tilted normal; the surface just past the
    // contact tells whether the ground there is really too steep.
    bool steepUnder(const Vec3& point, const Vec3& horizontal) {
        const Vec3 probe = point + normalizedOrZero(horizontal) * 0.02f;
        PhysicsWorld::Impl::RayFound ground;
        if (!impl_.ray(toBt(probe + kUp * 0.05f), toBt(probe - kUp * 0.2f), filter_, ground))
            return true;
        return ground.normal.y() < cosLimit_;
    }

    bool sweep(const Vec3& from, const Vec3& to, RaycastHit& hit, float& fraction) {
        btVector3 dir = toBt(to - from);
        if (dir.length2() < 1e-12f) return false;
        dir.normalize();
        const btTransform a(btQuaternion::getIdentity(), toBt(from)),
            b(btQuaternion::getIdentity(), toBt(to));
        return impl_.sweep(shape_, a, b, filter_, hit, fraction, &dir);
    }

    Vec3 straight(Vec3 pos, const Vec3& move, int32_t flag, int32_t& flags) {
        RaycastHit hit;
        float fraction = 1;
        const float len = glm::length(move);
        if (!sweep(pos, pos + move, hit, fraction)) return pos + move;
        flags |= flag;
        return pos + move / len * std::max(0.0f, fraction * len - cc_.skinWidth);
    }

    // Moves along `move`, sliding along walls and up walkable slopes.
    Vec3 slide(Vec3 pos, Vec3 move, int32_t& flags) {
        for (int i = 0; i < 4; ++i) {
            const float len = glm::length(move);
            if (len < 1e-6f) break;
            RaycastHit hit;
            float fraction = 1;
            if (!sweep(pos, pos + move, hit, fraction)) return pos + move;
            const Vec3 dir = move / len;
            const float travel = std::max(0.0f, fraction * len - cc_.skinWidth);
            pos += dir * travel;
            Vec3 rest = move - dir * travel;
            const Vec3 n = hit.normal;
            // Everything met sideways is a wall; slopes and steps are climbed by the lift.
            flags |= n.y < -cosLimit_ ? CollidedAbove : CollidedSides;
            Vec3 wall = normalizedOrZero(Vec3(n.x, 0, n.z));
            if (wall == Vec3(0)) wall = n;
            rest -= wall * glm::dot(rest, wall);
            rest.y = std::min(rest.y, 0.0f);
            move = rest;
        }
        return pos;
    }

    PhysicsWorld::Impl& impl_;
    const CharacterController& cc_;
    const btConvexShape& shape_;
    float cosLimit_;
    QueryFilter filter_;
};

} // namespace

void CharacterController::describe(ClassBuilder<CharacterController>& c) {
    c.field("radius", &CharacterController::radius);
    c.field("height", &CharacterController::height);
    c.field("slopeLimit", &CharacterController::slopeLimit);
    c.field("stepOffset", &CharacterController::stepOffset);
    c.field("skinWidth", &CharacterController::skinWidth);
    c.field("minMoveDistance", &CharacterController::minMoveDistance);
}

Collider::ShapeKey CharacterController::shapeKey() const {
    return {radius, height, 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(const Vec3&) const {
    const float r = std::max(1e-3f, radius);
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, height - 2 * r));
}

int32_t CharacterController::Move(const Vec3& displacement) {
    if (glm::length(displacement) < minMoveDistance) return flags_;
    const Vec3 start = transform().position();
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    PhysicsWorld::Impl& impl = world.impl();
    impl.flushStructure();
    ColliderRec* r = rec();
    if (!r || !r->object) { // disabled: the common rule is to move without collisions
        transform().setPosition(start + displacement);
        return flags_ = CollidedNone;
    }
    if (shapeKey() != r->key) { // resized since the last step
        r->dirty = true;
        impl.structureDirty = true;
        impl.flushStructure();
        r = rec();
    }
    Mover mover(impl, *this, *r);
    const bool wasGrounded = isGrounded();
    const Vec3 from = start + center;
    MoveResult result = mover.run(from, displacement, wasGrounded, true);
    // Lifting over a step must not let the controller climb a slope that is too steep.
    if (result.steepLanding && result.position.y > from.y + 1e-3f)
        result = mover.run(from, displacement, wasGrounded, false);
    flags_ = result.flags;
    transform().setPosition(result.position - center);
    r->object->setWorldTransform(scenePose(*r));
    impl.world->updateSingleAabb(r->object.get());
    // Bullet already has the controller's new pose; a rigid body on the same object (a
    // gangster car's kinematic body, carrying its shell) still has to read it.
    if (!gameObject().getComponent<Rigidbody>()) transform().clearChanged();
    const float dt = time().deltaTime;
    velocity_ = dt > 0 ? (transform().position() - start) / dt : Vec3(0);
    return flags_;
}

} // namespace fc
