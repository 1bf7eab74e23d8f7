#pragma once
// A career level of the small set-up scene with a mission root of our own: a mission script
// (by default a ChainMission) on a top-level root and its task objects as inactive children.
// `start` puts the root in the mission list and runs the first frame, so the gameplay screen
// activates it as in the game.
#include "../level/SetupRig.h"
#include "ChainMission.h"

#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <string>
#include <type_traits>
#include <vector>

template <class Script>
struct MissionRigFor : SetupRig {
    static constexpr int kLevel = 2; // a level that opens with a flight, not on a vehicle

    fc::GameObject* root = nullptr;
    Script* script = nullptr;
    std::vector<std::string> errors;

    MissionRigFor() {
        sink_ = fc::addLogSink([this](fc::LogLevel level, std::string_view msg) {
            if (level == fc::LogLevel::Error) errors.emplace_back(msg);
        });
        career(kLevel);
        withHeroController = true; // the screen looks for it
        build();
        root = engine->createObject("MissionRootTest");
        root->setActive(false);
        script = root->template addComponent<Script>();
    }
    ~MissionRigFor() { fc::removeLogSink(sink_); }

    // A task object under the root (or under `parent`), inactive as the scene has it.
    template <class T>
    T* task(const std::string& name, fc::GameObject* parent = nullptr, bool chained = true) {
        fc::GameObject* o = engine->createObject(name, &(parent ? parent : root)->transform());
        o->setActive(false);
        T* t = o->template addComponent<T>();
        if constexpr (std::is_same_v<Script, ChainMission> && std::is_base_of_v<M_Task, T>)
            if (chained) script->tasks.push_back(t->template handleAs<M_Task>());
        return t;
    }
    M_MissionEnd* endTask(float seconds = 1) {
        M_MissionEnd* e = task<M_MissionEnd>("End");
        e->timeToComplete = seconds;
        script->end = e->template handleAs<M_MissionEnd>();
        return e;
    }
    // The screen objects the story scripts show and hide, as the gameplay scene has them.
    void addStoryScreen() {
        for (auto [field, name, active] : std::initializer_list<
                 std::tuple<fc::Handle<fc::GameObject> GamePlayUI::*, const char*, bool>>{
                 {&GamePlayUI::cutScenePanal, "cutScenePanal", false},
                 {&GamePlayUI::MainPanel, "MainPanel", true},
                 {&GamePlayUI::airPlane, "airPlane", false},
                 {&GamePlayUI::heroJoyStick, "heroJoyStick", true},
                 {&GamePlayUI::AttackButton, "AttackButton", true},
                 {&GamePlayUI::EyeFireButton, "EyeFireButton", true},
                 {&GamePlayUI::SprintButton, "SprintButton", true},
                 {&GamePlayUI::crossHair, "crossHair", true},
                 {&GamePlayUI::crossHairPoint, "crossHairPoint", true}}) {
            fc::GameObject* o = engine->createObject(name);
            o->setActive(active);
            ui->*field = o->handle();
        }
        fc::GameObject* text = engine->createObject("cutSceneDescription");
        ui->cutSceneDescription = text->addComponent<fc::Text>()->template handleAs<fc::Text>();
    }
    void start() {
        dynamic_cast<MissionManager*>(ui->missions.get())->Missions[kLevel] = root->handle();
        frame();
    }
    bool loggedError(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

private:
    int sink_ = 0;
};

using MissionRig = MissionRigFor<ChainMission>;
