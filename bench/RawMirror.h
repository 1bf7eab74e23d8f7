#pragma once
// Bare Bullet holding what an engine's physics world holds: the raw side of the benchmarks
// that run the real scenes.
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include "BareBullet.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

// Bare Bullet holding what the engine's world holds: every live collider with the shape the
// engine builds, statics as static objects, controllers as kinematic objects, colliders
// under a rigid body as one body each.
struct RawMirror : BareBullet {
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    int movingCount = 0; // colliders in or on a body, and controllers

    explicit RawMirror(fc::Engine& e) {
        for (const auto& o : e.objects())
            for (fc::Collider* c : o->getComponents<fc::Collider>()) {
                if (!c->isActiveAndEnabled()) continue;
                const fc::Transform& t = c->transform();
                auto shape = c->createShape(glm::abs(t.lossyScale()));
                const fc::Quat q = t.rotation();
                const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w),
                                       bt(t.transformPoint(c->center)));
                fc::Rigidbody* rb = c->attachedRigidbody();
                if (rb || c->isController()) ++movingCount;
                if (rb && !rb->isKinematic && !c->isTrigger && shape->isConvex()) {
                    btVector3 inertia(0, 0, 0);
                    shape->calculateLocalInertia(rb->mass, inertia);
                    auto b = std::make_unique<btRigidBody>(rb->mass, nullptr, shape.get(), inertia);
                    b->setWorldTransform(pose);
                    tag(*b, *c);
                    world.addRigidBody(b.get());
                    objects.push_back(std::move(b));
                } else {
                    auto s = std::make_unique<btCollisionObject>();
                    s->setCollisionShape(shape.get());
                    s->setWorldTransform(pose);
                    tag(*s, *c);
                    const bool moving = rb || c->isController();
                    // As the engine files them: statics asleep, so no step updates their bounds.
                    s->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
                    s->setCollisionFlags(moving ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                : btCollisionObject::CF_STATIC_OBJECT);
                    world.addCollisionObject(s.get(),
                                             moving ? btBroadphaseProxy::KinematicFilter
                                                    : btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::AllFilter ^
                                                 btBroadphaseProxy::StaticFilter ^
                                                 (moving ? btBroadphaseProxy::KinematicFilter : 0));
                    objects.push_back(std::move(s));
                }
                shapes.push_back(std::move(shape));
            }
    }
    // Each object keeps its collider's layer and trigger flag, so a raw query can filter as the
    // engine's does (rawQueryKeeps).
    static void tag(btCollisionObject& o, const fc::Collider& c) {
        o.setUserIndex(c.gameObject().layer());
        o.setUserIndex2(c.isTrigger ? 1 : 0);
    }
    ~RawMirror() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    void step(float dt) { world.stepSimulation(dt, 0); }
};
