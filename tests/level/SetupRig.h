#pragma once
// A small gameplay scene built in code around LevelManager and GamePlayUI, on a headless
// engine with the real persistent GameManager, SoundManager and RemoteControl templates.
// Tests choose the mode and level, build, then drive frames.
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/HoverRider.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class GameManager;
class LevelsData;
class SoundManager;

// Stands in for the hover riders of vehicles/: counts the level's calls.
class TestRider : public fc::Component, public HoverRider {
    FC_COMPONENT(TestRider, fc::Component)
public:
    int mounts = 0, dismounts = 0;
    void Mount() override { ++mounts; }
    void Dismount() override { ++dismounts; }
};

struct SetupRig {
    SetupRig();
    ~SetupRig();

    // Modes. `level` is the zero-based catalog index (selectedMission).
    void career(int level);
    void freeMode();
    void tutorialMode();

    // Gives the level object of catalog index `level` a LevelsData, set up by `fill`.
    void levelData(int level, std::function<void(LevelsData&)> fill);
    // Builds the scene: hub, level objects, hero, the managers (LevelManager first).
    void build();

    void frame(float seconds = 1.0f / 60);
    // Frames of 1/60 s of real time for `seconds`.
    void run(double seconds);

    fc::GameObject* obj(const std::string& name) const;
    bool shown(const std::string& name) const;
    std::vector<std::string> analytics(size_t from = 0) const;
    // Names of the operations sent by message (GameObject::sendMessage), in order.
    std::vector<std::string> messages() const;

    std::unique_ptr<fc::Engine> engine;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    EventManager* hub = nullptr;
    LevelManager* lm = nullptr;
    GamePlayUI* ui = nullptr;
    fc::GameObject* hero = nullptr;
    std::vector<fc::GameObject*> levels;       // level objects, index = Id - 1
    std::vector<fc::GameObject*> missionRoots; // mission roots, index = selectedMission
    bool withHeroController = false;           // adds ThirdPersonController + PlayerHealth
    std::vector<std::string> trace;            // analytics event names, in order
    std::vector<std::pair<std::string, nlohmann::json>> records; // every trace record

private:
    fc::GameObject* make(const std::string& name, bool active = false,
                         fc::GameObject* parent = nullptr);
    std::vector<std::pair<int, std::function<void(LevelsData&)>>> fills_;
};
