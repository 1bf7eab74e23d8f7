#pragma once
// A small gameplay scene built in code on a headless engine for the level-end and pause
// panels: the surviving game state, sound manager and ad services (the local ad network
// stand-in, online), the gameplay screen controller with its hero, the four panels hidden
// as the scene holds them, a loading panel, and a build list of empty scenes so loads land.
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/LevelCompletePanal.h"
#include "level/LevelFailPanal.h"
#include "level/RevivePanal.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Text.h"
#include "services/AdsController.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

#include <filesystem>
#include <string>

// The device's network, switchable by the test.
struct OnlineApp : fc::AppServices {
    bool online = true;
    bool internetReachable() const override { return online; }
};

struct PanelsRig {
    PanelsRig();
    ~PanelsRig();

    fc::LogCapture log; // before the engine: its teardown still logs
    fc::Engine engine;
    OnlineApp* app = nullptr;
    fc::AdNetwork& net;
    GameManager* game = nullptr;
    RemoteControl* remote = nullptr;
    AdsController* ads = nullptr;
    GamePlayUI* screen = nullptr;
    ThirdPersonController* hero = nullptr;
    PlayerHealth* heroHealth = nullptr;
    LevelCompletePanal* complete = nullptr;
    LevelFailPanal* fail = nullptr;
    RevivePanal* revive = nullptr;
    fc::GameObject* loading = nullptr;
    std::filesystem::path sceneDir;

    static constexpr float kFrame = 1.0f / 60;

    // Runs frames for `seconds`.
    void run(float seconds, float frame = kFrame);
    // Selects the level with this Id (0: none) in career mode.
    void selectLevel(int32_t id);
    // Shows a panel object as GamePlayUI does.
    static void show(fc::Component* panel) { panel->gameObject().setActive(true); }
    static bool shown(const fc::Handle<fc::GameObject>& o) { return o && o->activeInHierarchy(); }
    fc::Text* text(const char* name, fc::GameObject* parent);
    // Taps the button named `name` (made by button()) through the UI; false with `why`.
    bool tap(const char* name);
    // A button under `parent` whose click calls `call` ("Class.Op") on `target`.
    fc::GameObject* button(const char* name, fc::GameObject* parent, fc::GameObject* target,
                           const char* call);
    // Waits, watching the ad network, until a rewarded ad is on screen; false if none came.
    bool waitForAd(float seconds = 2);
    int activeScene() const;
    std::string why;
};
