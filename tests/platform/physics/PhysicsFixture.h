/*
 * Gives each physics test its own engine and short builders for boxes, bodies and a floor. A box
 * is static until body() is called on it, and nothing moves until steps() runs frames.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace fc::test {

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine, since members are initialised in the order they are declared.
    PhysicsWorld& world = engine.service<PhysicsWorld>();

    GameObject* box(const std::string& name, const Vec3& pos, const Vec3& size,
                    bool trigger = false, int layer = 0) {
        GameObject* o = engine.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition(pos);
        auto* c = o->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    Rigidbody* body(GameObject* o, float mass = 1, bool gravity = true) {
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        return rb;
    }
    // The top face lies at y = 0, so heights in the tests are measured from it.
    GameObject* ground() { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
    // Runs whole physics steps (one per frame).
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(engine.time().fixedDeltaTime);
    }
};

} // namespace fc::test
