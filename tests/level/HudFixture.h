#pragma once
// A small gameplay HUD built in code on a headless engine: the game state, the HUD with all
// its widgets, the gameplay screen controller holding the HUD and a hero with its controller
// and health component.
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

struct HudFixture : ::testing::Test {
    fc::Engine engine;
    GameManager* game = nullptr;
    HUDManager* hud = nullptr;
    GamePlayUI* screen = nullptr;
    ThirdPersonController* hero = nullptr;
    PlayerHealth* heroHealth = nullptr;

    static constexpr float kFrame = 1.0f / 60;

    template <class T>
    T* widget(const char* name, fc::GameObject* parent = nullptr) {
        fc::GameObject* o = engine.createObject(name, parent ? &parent->transform() : nullptr);
        return o->addComponent<T>();
    }
    fc::Handle<fc::GameObject> object(const char* name) {
        return engine.createObject(name)->handle();
    }

    // Values already in the store before the scene starts (a saved game).
    virtual void saved(fc::SettingsStore&) {}

    void SetUp() override {
        // The touch-control names the hero reads each frame.
        std::ifstream names(std::string(FC_TEST_ASSET_DIR) + "/input.json");
        std::string error;
        ASSERT_TRUE(engine.input().declareFrom(nlohmann::json::parse(names), error)) << error;
        saved(engine.store());
        game = engine.createObject("GameManager")->addComponent<GameManager>();
        hud = engine.createObject("HUD")->addComponent<HUDManager>();
        hud->hudCoins = widget<fc::Text>("hudCoins")->handleAs<fc::Text>();
        hud->healthBar = widget<fc::Image>("healthBar")->handleAs<fc::Image>();
        hud->energyBar = widget<fc::Image>("energyBar")->handleAs<fc::Image>();
        hud->star1 = object("star1");
        hud->star2 = object("star2");
        hud->star3 = object("star3");
        hud->star4 = object("star4");
        hud->healthBtnText = widget<fc::Text>("healthBtnText")->handleAs<fc::Text>();
        hud->energyBtnText = widget<fc::Text>("energyBtnText")->handleAs<fc::Text>();
        hud->healthbtn = object("healthbtn");
        hud->energybtn = object("energybtn");
        hud->healthBtnIcon =
            widget<fc::Image>("healthBtnIcon", hud->healthbtn.get())->handleAs<fc::Image>();
        hud->energyBtnIcon =
            widget<fc::Image>("energyBtnIcon", hud->energybtn.get())->handleAs<fc::Image>();
        hud->bulletsText = widget<fc::Text>("bulletsText")->handleAs<fc::Text>();

        fc::GameObject* heroObj = engine.createObject("Hero");
        heroObj->tag = "Player";
        hero = heroObj->addComponent<ThirdPersonController>();
        heroHealth = heroObj->addComponent<PlayerHealth>();
        screen = engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
        screen->hudManager = hud->handleAs<HUDManager>();
        screen->heros = {heroObj->handle()};
        screen->heroScript = hero->handleAs<ThirdPersonController>();
        engine.frame(kFrame); // first frames: every set-up has run
    }

    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.frame(kFrame);
    }
};
