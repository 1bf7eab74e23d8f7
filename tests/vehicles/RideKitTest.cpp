// Scratch: wheels after a kinematic spell.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <gtest/gtest.h>
#include <cstdio>

namespace {
using fc::Vec3;
TEST(Scratch, wheels) {
    fc::Engine engine;
    auto* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<fc::BoxCollider>()->size = {100, 1, 100};
    auto* bike = engine.createObject("Bike");
    bike->transform().setPosition({0, 0.15f, 0});
    auto* rb = bike->addComponent<fc::Rigidbody>();
    rb->mass = 90;
    rb->constraints = 16 | 64;
    auto* box = bike->addComponent<fc::BoxCollider>();
    box->size = {0.35f, 0.5f, 1.5f};
    box->center = {0, 0.8f, 0};
    fc::WheelCollider* ws[2];
    int i = 0;
    for (float z : {0.55f, -0.55f}) {
        auto* w = engine.createObject("W", &bike->transform());
        w->transform().setLocalPosition({0, 0.46f, z});
        ws[i] = w->addComponent<fc::WheelCollider>();
        ws[i]->radius = 0.34f;
        ws[i]->suspensionDistance = 0.2f;
        ws[i]->suspensionSpring = {4000, 500, 0.5f};
        ++i;
    }
    auto run = [&](float s) { for (float t = 0; t < s; t += 0.02f) engine.frame(0.02f); };
    run(1);
    std::printf("A y=%f g=%d\n", bike->transform().position().y, ws[0]->isGrounded());
    rb->isKinematic = true;
    auto* hero = engine.createObject("Hero");
    hero->transform().setPosition({-1, 0, 0});
    auto* hb = hero->addComponent<fc::Rigidbody>();
    auto* cap = hero->addComponent<fc::CapsuleCollider>();
    cap->center = {0, 0.9f, 0};
    run(0.1);
    hero->transform().setParent(&bike->transform(), true);
    hb->isKinematic = true;
    hero->transform().setLocalPosition({0, 0.05f, -0.2f});
    run(0.5);
    std::printf("B y=%f g=%d\n", bike->transform().position().y, ws[0]->isGrounded());
    cap->setEnabled(false);
    run(1);
    std::printf("C y=%f g=%d\n", bike->transform().position().y, ws[0]->isGrounded());
    rb->isKinematic = false;
    run(1);
    std::printf("D y=%f g=%d\n", bike->transform().position().y, ws[0]->isGrounded());
}
} // namespace
