/*
 * Registers the physics component classes in a single call, so that callers need not know the
 * individual types.
 */
#include "platform/physics/physics.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace fc {
void registerPhysicsClasses() {
    registerClass<Rigidbody>();
    // Collider comes before the shape classes and Joint before the hinge and cone-twist ones; keep
    // a new class in the matching group.
    registerClass<Collider>();
    registerClass<BoxCollider>();
    registerClass<SphereCollider>();
    registerClass<CapsuleCollider>();
    registerClass<MeshCollider>();
    registerClass<CharacterController>();
    registerClass<WheelCollider>();
    registerClass<Joint>();
    registerClass<HingeJoint>();
    registerClass<ConeTwistJoint>();
}
} // namespace fc
