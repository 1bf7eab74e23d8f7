#pragma once
// Value types shared by the physics components and queries.
#include "platform/core/Reflection.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace fc {

class Collider;
class GameObject;
class Rigidbody;

inline constexpr uint32_t kAllLayers = 0xffffffffu;

// How AddForce and AddTorque read their vector: a force over the step (N), an
// acceleration over the step (mass ignored), an impulse (N*s) or a velocity change.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query sees trigger colliders (they are hit unless the query says otherwise).
enum class QueryTriggers { Collide, Ignore };

// Bits of Rigidbody::constraints: axes frozen in world space.
enum RigidbodyConstraints : int32_t {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Bits returned by CharacterController::Move.
enum CollisionFlags : int32_t {
    CollidedNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4,
};

struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
    static void describe(RecordBuilder<PhysicsMaterial>& r) {
        r.field("friction", &PhysicsMaterial::friction);
        r.field("bounciness", &PhysicsMaterial::bounciness);
    }
};

// One query hit. The pointers are valid until the hit object is destroyed; do not keep them.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0}; // points from the other collider toward this one
    float separation = 0;
};

// What a contact hook receives: the other side of the touching pair.
struct Contact {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr; // the other collider
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // the other collider's body, if any
    std::vector<ContactPoint> points;
    // This side's velocity minus the other's, measured before the step that made the contact.
    Vec3 relativeVelocity{0};
};

// Spring of a wheel's suspension: spring (N/m), damper (N*s/m) and the rest point along
// the travel (0 fully extended, 1 fully compressed).
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;
    static void describe(RecordBuilder<JointSpring>& r) {
        r.field("spring", &JointSpring::spring);
        r.field("damper", &JointSpring::damper);
        r.field("targetPosition", &JointSpring::targetPosition);
    }
};

struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 forwardDir{0};
    Vec3 sidewaysDir{0};
    float force = 0; // suspension force, N
    Collider* collider = nullptr;
};

} // namespace fc
