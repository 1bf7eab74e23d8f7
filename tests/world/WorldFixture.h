#pragma once
// A small gameplay scene built in code for the destruction components: the game state, the
// event hub, the sound manager (clips named after their fields), the gameplay screen with a
// hero, and the pick-up pools, with the hub's events and the messages sent by name recorded.
#include "CodeTemplate.h"

#include "audio/SoundManager.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "state/GameManager.h"
#include "world/ObjectPooler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct WorldFixture : ::testing::Test {
    fc::Engine engine;
    GameManager* game = nullptr;
    SoundManager* sound = nullptr;
    GamePlayUI* screen = nullptr;
    ObjectPooler* pooler = nullptr;
    fc::GameObject* hero = nullptr;
    std::map<std::string, int> events; // raised on the hub, by event name
    std::vector<nlohmann::json> messages;

    static constexpr float kFrame = 0.02f;
    static constexpr int kPoolSize = 10;

    void SetUp() override {
        fc::setTraceSink([this](std::string_view type, nlohmann::json fields) {
            if (type == "event") ++events[fields.value("name", "")];
            if (type == "message") messages.push_back(fields);
        });
        game = engine.createObject("GameManager")->addComponent<GameManager>();
        engine.createObject("Listener")->addComponent<fc::AudioListener>();
        engine.createObject("EventManager")->addComponent<EventManager>();
        sound = engine.createObject("SoundManager")->addComponent<SoundManager>();
        for (auto [clip, name] : {std::pair{&SoundManager::SteelBreakEffect, "SteelBreakEffect"},
                                  {&SoundManager::Carblast, "Carblast"},
                                  {&SoundManager::WoodBreakEffect, "WoodBreakEffect"},
                                  {&SoundManager::Scream, "Scream"},
                                  {&SoundManager::BarellBreakEffect, "BarellBreakEffect"}}) {
            const std::string id = name;
            fc::AudioClipLibrary::instance().add(id, [id] {
                return fc::AudioClip::fromFloat(id, std::vector<float>(800, 0.1f), 1, 8000);
            });
            sound->*clip = fc::AudioClipRef(id);
        }
        hero = engine.createObject("Hero");
        hero->tag = "Player";
        hero->transform().setPosition({0, 0, -10});
        screen = engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
        screen->heros = {hero->handle()};
        screen->PickupRandomChance = 1;
        pooler = engine.createObject("ObjectPooler")->addComponent<ObjectPooler>();
        for (const char* tag : {"Health", "Energy", "Medic", "Money"})
            pooler->pools.push_back({tag, codeTemplate({std::string(tag) + "PickUp"}), kPoolSize});
        engine.frame(kFrame); // first frames: pools built, instances registered
    }
    void TearDown() override { fc::setTraceSink({}); }

    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.frame(kFrame);
    }
    // The clips the positioned-effect pool was given since the last call, by id.
    std::vector<std::string> takeBreakClips() {
        std::vector<std::string> ids;
        for (const auto& h : sound->audioSourceQueue)
            if (fc::AudioSource* s = h.get(); s && s->clip) {
                ids.push_back(s->clip.id());
                s->clip = {};
            }
        return ids;
    }
    // Active pick-ups taken from the pools.
    int dropsShown() const {
        int n = 0;
        for (const auto& [tag, queue] : pooler->poolDictionary)
            for (const auto& o : queue.objects)
                n += o && o->activeSelf();
        return n;
    }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine.objects())
            n += o->name == name && !o->isBeingDestroyed();
        return n;
    }
    int receivedBy(const std::string& op) const {
        int n = 0;
        for (const auto& m : messages)
            if (m.value("op", "") == op) n += m.value("received", 0);
        return n;
    }
};
