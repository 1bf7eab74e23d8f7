#pragma once
// Bullet-side records of the physics world. Only the physics folder's sources include this.
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

namespace fc {

class Engine;
class Transform;
class WheelCollider;

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

struct BodyRec;
struct ColliderRec;

// What every Bullet object's user pointer refers to.
struct ObjectRec {
    BodyRec* body = nullptr;         // the body this object is, or follows
    ColliderRec* collider = nullptr; // the collider of a standalone object
    bool dynamic = false;
    bool moving = false; // dynamic, kinematic, a body's trigger or a controller
    bool trigger = false;
    int layer = 0;
};

// Static colliders are read again only when told (their transform or layer changed, or
// Collider::markChanged); the others are checked every step.
struct ColliderRec final : TransformWatcher {
    void transformChanged() override;
    PhysicsWorld::Impl* impl = nullptr;
    bool everyStep = false; // in a body, following one, or a controller
    bool queued = false;    // in impl->changed
    Collider* collider = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    Collider::ShapeKey key{};
    Vec3 scale{1};
    Vec3 center{0};
    bool trigger = false;
    int layer = 0; // the collider's object's layer as of the last sync
    PhysicsMaterial material;
    BodyRec* body = nullptr; // the body it belongs to (compound member or follower)
    int child = -1;          // index in the body's compound; -1 when it has its own object
    btTransform local = btTransform::getIdentity(); // pose in the body's frame
    std::unique_ptr<btCollisionObject> object;      // static, body trigger or controller
    ObjectRec tag;
    bool inWorld = false;
    bool dirty = true;
};

struct WheelRec {
    WheelCollider* wheel = nullptr;
    BodyRec* body = nullptr;
    int index = -1; // in the body's vehicle
    Handle<Collider> ground;
    btWheelInfo::RaycastInfo contact{}; // as of the last step
    float suspensionForce = 0;
};

class VehicleRaycaster;

struct BodyRec {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderRec*> solids;
    std::vector<ColliderRec*> triggers; // standalone objects that follow the body
    std::vector<WheelRec*> wheels;
    std::vector<ColliderRec*> members; // every collider whose `body` is this one
    ObjectRec tag;
    Vec3 com{0}; // centre of mass in the object's frame (rotation only, no scale)
    bool dirty = true;
    bool inWorld = false;
    // Properties as last applied, to notice changes.
    float mass = -1, drag = -1, angularDrag = -1, dampingStep = -1;
    int32_t constraints = -1;
    int kinematic = -1, gravity = -1, ccd = -1;
    Vec3 preVelocity{0};
    std::unique_ptr<VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
};

// A joint's constraint, present while both of its bodies are live.
struct JointRec {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr; // null: joined to the world
    JointFrames frames;
};

// Two bodies that never collide; applied while both are live.
// A joint's frames in each body's space, as Bullet's constraints take them.
btTransform jointFrameA(const JointFrames& f);
btTransform jointFrameB(const JointFrames& f);

struct IgnoreRec {
    Handle<Rigidbody> a, b;
    btRigidBody* appliedA = nullptr;
    btRigidBody* appliedB = nullptr;
};

// A closest-hit sweep or ray filter shared by queries, controllers and wheels.
struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    bool ignoreTriggers = false;
    const BodyRec* ignoreBody = nullptr;     // skip this body and its triggers
    const ColliderRec* ignoreSelf = nullptr; // skip this standalone collider
    bool solidOnly = false;                  // skip every trigger
    bool plain() const { return !ignoreTriggers && !solidOnly && !ignoreBody && !ignoreSelf; }
};

struct PairState {
    Handle<Collider> a, b;
    bool trigger = false;
    uint64_t seen = 0;
    bool entered = false;
    std::vector<ContactPoint> points; // normals from b toward a
    Vec3 relativeVelocity{0};         // a minus b
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e);
    ~Impl();

    Engine& engine;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    uint32_t matrix[32];

    std::vector<std::unique_ptr<ColliderRec>> colliders; // creation order
    std::vector<ColliderRec*> everyStep;                 // in no particular order
    std::vector<ColliderRec*> changed;                   // statics to read at the next sync
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<WheelRec>> wheels;
    std::map<std::pair<uint64_t, uint64_t>, PairState> pairs;
    std::vector<PairState> endedByToggle; // trigger flag switched on a touching pair
    std::vector<std::unique_ptr<JointRec>> joints;
    std::vector<IgnoreRec> ignores;
    uint64_t nextId = 1;
    uint64_t steps = 0;
    PhysicsWorld::StepTiming timing;
    bool structureDirty = false;

    bool layersCollide(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
    uint32_t collidesWith(int layer) const { return matrix[layer & 31]; }

    // Structure: placing colliders in bodies or as static objects.
    BodyRec* bodyFor(const Collider& c) const;
    void flushStructure();
    void placeCollider(ColliderRec& r);
    void detachCollider(ColliderRec& r);
    void rebuildBody(BodyRec& b);
    void removeFromWorld(ColliderRec& r);
    void addToWorld(ColliderRec& r);
    void rebuildVehicle(BodyRec& b);
    void refilter(btCollisionObject* o);

    // Joints and ignored pairs (Joint.cpp): built before each step, dropped with a body.
    void updateJoints();
    void dropJoint(JointRec& j);
    void dropJointsOf(const BodyRec& b);
    void unapplyIgnore(IgnoreRec& r);

    // Sync with the scene.
    void step(float dt);
    void syncFromScene(bool stepping, float dt);
    void checkCollider(ColliderRec& r);
    void followScene(ColliderRec& r, std::vector<Transform*>& clear);
    bool relayer(btCollisionObject& o, ObjectRec& tag, int layer);
    void applyBodyProperties(BodyRec& b, float dt);
    btTransform bodyTransform(const BodyRec& b) const;
    void placeFollowers(BodyRec& b);
    void writeBack();
    void updateWheelsBefore(float dt);
    void updateWheelsAfter(float dt);

    // Lookups.
    static ObjectRec* tagOf(const btCollisionObject* o) {
        return o ? static_cast<ObjectRec*>(o->getUserPointer()) : nullptr;
    }
    static ColliderRec* colliderOf(const btCollisionObject* o, int childIndex);
    static bool passes(const ColliderRec& c, const QueryFilter& f, const Impl& impl);

    // Events.
    void gatherPairs();
    PairState& track(ColliderRec& c0, ColliderRec& c1);
    void deliverEvents();
    void endPairsOf(uint64_t id);

    // Queries (no structure flush; callers flush).
    bool sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
               const QueryFilter& f, RaycastHit& hit, float& fraction, const btVector3* moveDir);
    // Closest hit along from -> to; `out` gets the fraction, collider and world normal.
    struct RayFound {
        float fraction = 1;
        ColliderRec* collider = nullptr;
        btVector3 normal{0, 0, 0};
    };
    bool ray(const btVector3& from, const btVector3& to, const QueryFilter& f, RayFound& out);
    std::vector<Collider*> overlap(btCollisionShape& shape, const btTransform& pose,
                                   const QueryFilter& f);
};

btTransform scenePose(const ColliderRec& r);
// The live body on this object or its nearest ancestor that has one.
BodyRec* liveBodyAbove(const Transform& t);
RaycastHit makeHit(const ColliderRec& c, const btVector3& point, const btVector3& normal,
                   float distance);

} // namespace fc
