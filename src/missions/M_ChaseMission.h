#pragma once
// A chase: ends when the scene says so (CompleteTask, or the chased car's damage running
// out); it counts kills that nothing reads.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <string>

class M_ChaseMission : public M_Task {
    FC_COMPONENT(M_ChaseMission, M_Task)
public:
    fc::Handle<fc::GameObject> point;  // no reader
    fc::Handle<fc::GameObject> target; // no reader
    int32_t enemyToKill = 1;
    int32_t currentKilled = 0;
    std::string taskTitle;

    static constexpr float kShowDelay = 2;

    void Init() override;
    void ShowTask() {}
    void CompleteTask();
    void EnemyKilled() { ++currentKilled; }

    void onDisable() override;
};
