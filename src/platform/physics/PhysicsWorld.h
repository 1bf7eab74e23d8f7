#pragma once
// The physics world of an engine (engine.service<PhysicsWorld>()): steps Bullet once per
// fixed step, keeps it in sync with the scene, answers queries and delivers trigger and
// contact hooks after each step.
#include "platform/physics/PhysicsTypes.h"

#include <memory>
#include <vector>

namespace fc {

class Engine;
class CharacterController;
class WheelCollider;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);
    // Whether colliders on layers a and b touch (all pairs do by default).
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // Steps completed so far.
    uint64_t stepCount() const;
    // Seconds spent in the steps so far: reading the scene, and Bullet's own simulation.
    struct StepTiming {
        double sync = 0, bullet = 0, total = 0;
        uint64_t staticsRead = 0; // static colliders read again because they changed
    };
    const StepTiming& timing() const;

    // Queries. Masks select the colliders' own layers; triggers are hit unless told not to.
    // They see the world as of the last step, plus colliders added since.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = kFar, uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kFar,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = kFar, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest hit that is not a collider of `ignore` (its own triggers included): what a
    // wheel or a body probing around itself needs.
    bool raycastIgnoring(const Rigidbody& ignore, const Vec3& origin, const Vec3& direction,
                         RaycastHit& hit, float maxDistance = kFar, uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
    bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit,
                  uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = kFar, uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the volume, in the order they were created.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                         uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& rotation, uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders whose bounds (as of the last step) touch the world box [min, max], in the
    // order they were created: the broadphase alone, for sensors that test the rest cheaply.
    std::vector<Collider*> overlapBounds(const Vec3& min, const Vec3& max,
                                         uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    bool checkSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);
    bool checkBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                  uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // Pushes transform changes (moved static colliders, kinematic bodies) to Bullet now,
    // instead of at the next step.
    void syncTransforms();

    static constexpr float kFar = 100000.0f;

    // ---- for the physics components ----------------------------------------------------
    struct Impl;
    Impl& impl() { return *impl_; }
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);

private:
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    int system_ = 0;
};

} // namespace fc
