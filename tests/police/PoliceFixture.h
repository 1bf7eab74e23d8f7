#pragma once
// A small scene for the police: the event hub, the wanted system with `points` spawn points
// 50 m apart along +X, and a police car template that is a bare object.
#include "CodeTemplate.h"

#include "level/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "police/PoliceCarSpawnPoint.h"
#include "police/PoliceWantedSystem.h"

#include <gtest/gtest.h>

struct PoliceFixture : ::testing::Test {
    fc::Engine engine;
    EventManager* hub = nullptr;
    PoliceWantedSystem* police = nullptr;

    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        hub = engine.createObject("EventManager")->addComponent<EventManager>();
        police = engine.createObject("policeSystem")->addComponent<PoliceWantedSystem>();
        police->policeCarPrefab = codeTemplate(CodeObject("PoliceCar"));
    }
    void addSpawnPoints(int n) {
        for (int i = 0; i < n; ++i) {
            fc::GameObject* o = engine.createObject("PoliceCarSpawnPoint");
            o->transform().setPosition({50.0f * static_cast<float>(i), 0, 0});
            police->spawnPoints.push_back(
                o->addComponent<PoliceCarSpawnPoint>()->handleAs<PoliceCarSpawnPoint>());
        }
    }
    void raise(GameEvent e, int times = 1) {
        for (int i = 0; i < times; ++i)
            hub->Raise(e);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
};
