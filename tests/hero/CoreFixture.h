/*
 * Gives each test its own engine and steps it by hand, 1/60 s a frame. HeroWorld's constructor
 * registers the character classes and clips and declares the inputs; box() and ground() then place
 * colliders, and hero() puts a player together on them. A test steers through stick(), hold(),
 * letGo() and tap() and moves time on with run(), as nothing advances between frames. The layer
 * constants join the two halves: colliders are put on them, and hero() builds its ground and
 * climbing masks from the same values.
 */
#pragma once
// Small worlds for the hero controller: a ground box, walls and triggers on the content
// layers, a camera looking along +Z, and a hero with the body, animator and health it has
// in the game.
#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/characters.h"
#include "hero/FreeClimb.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/kits/Ragdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace herotest {

// These are layer indices, not masks. A mask field needs the shifted bit, so layer 8 becomes 1 <<
// 8 = 256.
inline constexpr int kGroundLayer = 8;
inline constexpr int kBuildingLayer = 9;
inline constexpr int kTriggerLayer = 17;

inline fc::EngineConfig testConfig() {
    fc::EngineConfig c;
    c.assetDir = FC_TEST_ASSET_DIR;
    return c;
}

class HeroWorld : public ::testing::Test {
protected:
    // Must stay declared before world, which is initialised from it.
    fc::Engine engine{testConfig()};
    fc::PhysicsWorld& world = engine.service<fc::PhysicsWorld>();

    HeroWorld() {
        fc::registerCharacterClasses();
        fc::addCharacterClips(engine);
        std::ifstream f(std::string(FC_TEST_ASSET_DIR) + "/input.json");
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and so
        // cannot be used in a constructor.
        EXPECT_TRUE(engine.input().declareFrom(nlohmann::json::parse(f), error)) << error;
        fc::GameObject* cam = engine.createObject("Main Camera");
        cam->addComponent<fc::Camera>();
    }

    // pos is the middle of the box, not its foot: ground() is 1 high and centred at y = -0.5,
    // which puts its top at y = 0.
    fc::GameObject* box(const std::string& name, const fc::Vec3& pos, const fc::Vec3& size,
                        int layer, const std::string& tag = {}, bool trigger = false) {
        fc::GameObject* o = engine.createObject(name);
        o->setLayer(layer);
        o->tag = tag;
        o->transform().setPosition(pos);
        auto* c = o->addComponent<fc::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    fc::GameObject* ground() { return box("Street", {0, -0.5f, 0}, {200, 1, 200}, kGroundLayer); }

    struct Hero {
        fc::GameObject* object = nullptr;
        ThirdPersonController* tpc = nullptr;
        PlayerHealth* health = nullptr;
        fc::Rigidbody* rb = nullptr;
        fc::Vec3 position() const { return object->transform().position(); }
    };
    // The hero as the templates build it: a hero1 body whose animator runs the hero
    // controller (its states own "CanMove").
    Hero hero(const fc::Vec3& at = {0, 0, 0}, bool climbing = false, bool ragdoll = false) {
        Hero h;
        h.object = engine.createObject("Hero");
        h.object->tag = "Player";
        h.object->setLayer(15);
        h.object->transform().setPosition(at);
        h.rb = h.object->addComponent<fc::Rigidbody>();
        h.rb->mass = 70;
        h.rb->constraints = fc::FreezeRotation;
        auto* capsule = h.object->addComponent<fc::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        // Half the height of 1.8, so the capsule's lowest point is at the object's origin and
        // Hero::position() is where the feet are.
        capsule->center = {0, 0.9f, 0};
        capsule->material.friction = 0;
        h.object->addComponent<fc::CharacterBody>()->look = "hero1";
        h.object->getComponent<fc::CharacterBody>()->build();
        auto* anim = h.object->addComponent<fc::Animator>();
        anim->controller = "hero";
        if (ragdoll) h.object->addComponent<fc::Ragdoll>();
        if (climbing) {
            auto* climb = h.object->addComponent<FreeClimb>();
            climb->ignoreCharCollider = 1 << kBuildingLayer;
        }
        h.tpc = h.object->addComponent<ThirdPersonController>();
        // Buildings count as ground too, which lets the hero stand on a roof. The mask is 256 |
        // 512 = 768.
        h.tpc->WhatIsGround = 1 << kGroundLayer | 1 << kBuildingLayer;
        h.tpc->GroundCheckSize = 0.6f;
        h.health = h.object->addComponent<PlayerHealth>();
        return h;
    }

    void run(float seconds) {
        // Rounds to the nearest frame, so a product just under a whole number loses none; anything
        // shorter than half a frame runs no frame at all.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine.frame(1.0f / 60);
    }
    void hold(const char* button) { engine.input().press(button); }
    void letGo(const char* button) { engine.input().release(button); }
    // The axes keep their values until the next call, and leaving out horizontal sets it to 0.
    void stick(float vertical, float horizontal = 0) {
        engine.input().setAxis("MoveVertical", vertical);
        engine.input().setAxis("MoveHorizontal", horizontal);
    }
    // Uses up one frame itself, with the button down. The release is only seen by the next frame,
    // which the caller has to run.
    void tap(const char* button) {
        hold(button);
        engine.frame(1.0f / 60);
        letGo(button);
    }
};

} // namespace herotest
