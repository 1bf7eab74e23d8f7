/*
 * Sets up a small world in the constructor of a test fixture, so that a combat test starts with
 * everything in place and only adds its opponents. The engine owns the objects, and the fixture
 * keeps plain pointers to the ones that tests read. A test places its gangsters, acts on the
 * components directly and then calls run(), which moves the world on in fixed frames. Kills are
 * counted through the event hub, by a subscription that lasts from the constructor to the
 * destructor.
 */
#pragma once
// A bare fight: flat ground, a camera looking along +Z, a hero with its controller, health,
// combat and detector child, the scene's enemy manager and event hub, and gangsters made on
// the enemy layer where a test wants them. No animators: the logic alone.
#include "combat/CombatScript.h"
#include "combat/EnemyDetection.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyScript.h"
#include "combat/ParticleSystemScript.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include <string>

namespace combattest {

inline constexpr int kEnemyLayer = 11;
inline constexpr float kFrame = 1.0f / 50; // one physics step a frame

class Fight : public ::testing::Test {
protected:
    // Built by the static config() because the fixture itself is not complete yet at this point.
    // It comes before the pointers, which stay valid only as long as it lives.
    fc::Engine engine{config()};
    fc::GameObject* heroObject = nullptr;
    ThirdPersonController* hero = nullptr;
    PlayerHealth* health = nullptr;
    CombatScript* combat = nullptr;
    EnemyDetection* detector = nullptr;
    EnemyManager* manager = nullptr;
    int kills = 0;
    int killToken = 0;

    static fc::EngineConfig config() {
        fc::EngineConfig c;
        c.assetDir = FC_TEST_ASSET_DIR;
        return c;
    }

    Fight() {
        std::ifstream f(std::string(FC_TEST_ASSET_DIR) + "/input.json");
        std::string error;
        EXPECT_TRUE(engine.input().declareFrom(nlohmann::json::parse(f), error)) << error;
        fc::GameObject* ground = engine.createObject("Street");
        ground->setLayer(8);
        // The box is 1 m thick and centred at -0.5, so its top, the street, lies at y = 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {200, 1, 200};
        fc::GameObject* cam = engine.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 3, -8});
        cam->addComponent<fc::Camera>();
        // The hub has to exist before the subscription at the end of this constructor.
        engine.createObject("EventManager")->addComponent<EventManager>();
        manager = engine.createObject("EnemyManager")->addComponent<EnemyManager>();
        heroObject = engine.createObject("Hero");
        heroObject->tag = "Player";
        heroObject->setLayer(15);
        hero = heroObject->addComponent<ThirdPersonController>();
        // A mask, not a layer number: bit 8 stands for the layer given to the street above. The
        // two must change together, or the hero finds no ground.
        hero->WhatIsGround = 1 << 8;
        hero->GroundCheckSize = 0.6f;
        health = heroObject->addComponent<PlayerHealth>();
        combat = heroObject->addComponent<CombatScript>();
        fc::GameObject* d = engine.createObject("EnemyDetection", &heroObject->transform());
        d->transform().setLocalPosition({0, 1, 0});
        detector = d->addComponent<EnemyDetection>();
        EventManager::Subscribe(GameEvent::EnemyKilled, {this, "kills", {}, [this] { ++kills; }});
    }
    ~Fight() override {
        // The callback holds this, so it must go before the fixture does. The same owner and name
        // as in the constructor identify it; the empty callbacks play no part.
        EventManager::Unsubscribe(GameEvent::EnemyKilled, {this, "kills", {}, {}});
    }

    EnemyScript* gangster(const fc::Vec3& at, int healthLeft = 3) {
        fc::GameObject* o = engine.createObject("Gangster");
        o->tag = "Enemy";
        o->setLayer(kEnemyLayer);
        o->transform().setPosition(at);
        auto* body = o->addComponent<fc::CapsuleCollider>();
        body->radius = 0.35f;
        body->height = 1.8f;
        body->center = {0, 0.9f, 0};
        auto* e = o->addComponent<EnemyScript>();
        // Set after addComponent(), so that the test's value replaces the component's own default.
        e->health = healthLeft;
        e->blockRate = 0; // tests that want blocks set it
        e->rageRate = 0;
        return e;
    }
    void punchEffects(int count) {
        for (int i = 0; i < count; ++i) {
            fc::GameObject* o = engine.createObject("PunchEffect" + std::to_string(i));
            auto* ps = o->addComponent<fc::ParticleSystem>();
            // Neither looping nor starting by itself, so an effect stays still until something
            // plays it.
            ps->loop = false;
            ps->playOnAwake = false;
            auto* s = o->addComponent<ParticleSystemScript>();
            combat->allPunchEffects.push_back(s->handleAs<ParticleSystemScript>());
        }
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 4.9999 for 0.1 s
        // would be cut to 4 frames and not 5.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine.frame(kFrame);
    }
    fc::Vec3 heroAt() const { return heroObject->transform().position(); }
};

} // namespace combattest
