#pragma once
// A career level of the small set-up scene with a mission root of our own: a ChainMission on
// a top-level root and its task objects as inactive children. `start` puts the root in the
// mission list and runs the first frame, so the gameplay screen activates it as in the game.
#include "../level/SetupRig.h"
#include "ChainMission.h"

#include "missions/MissionManager.h"
#include "platform/core/Log.h"

#include <string>
#include <vector>

struct MissionRig : SetupRig {
    static constexpr int kLevel = 2; // a level that opens with a flight, not on a vehicle

    fc::GameObject* root = nullptr;
    ChainMission* script = nullptr;
    std::vector<std::string> errors;

    MissionRig() {
        sink_ = fc::addLogSink([this](fc::LogLevel level, std::string_view msg) {
            if (level == fc::LogLevel::Error) errors.emplace_back(msg);
        });
        career(kLevel);
        withHeroController = true; // the screen looks for it
        build();
        root = engine->createObject("MissionRootTest");
        root->setActive(false);
        script = root->addComponent<ChainMission>();
    }
    ~MissionRig() { fc::removeLogSink(sink_); }

    // A task object under the root (or under `parent`), inactive as the scene has it.
    template <class T>
    T* task(const std::string& name, fc::GameObject* parent = nullptr, bool chained = true) {
        fc::GameObject* o = engine->createObject(name, &(parent ? parent : root)->transform());
        o->setActive(false);
        T* t = o->addComponent<T>();
        if constexpr (std::is_base_of_v<M_Task, T>)
            if (chained) script->tasks.push_back(t->template handleAs<M_Task>());
        return t;
    }
    M_MissionEnd* endTask(float seconds = 1) {
        M_MissionEnd* e = task<M_MissionEnd>("End");
        e->timeToComplete = seconds;
        script->end = e->handleAs<M_MissionEnd>();
        return e;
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
