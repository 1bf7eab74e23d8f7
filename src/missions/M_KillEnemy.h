#pragma once
// A fight: counts every enemy killed in the scene while it runs, and completes once (4 s
// after the count is reached); optionally one of the fighters then runs away.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <string>
#include <vector>

class M_KillEnemy : public M_Task {
    FC_COMPONENT(M_KillEnemy, M_Task)
public:
    int32_t enemiesToKill = 0;
    std::vector<fc::Handle<fc::GameObject>> allEnemies;
    int32_t currentEnemyKilled = 0;
    std::string taskTitle;
    bool isOneEnemyRunAway = false;
    bool isOneEnemyRan = false;
    fc::Handle<fc::GameObject> runAwayTarget;

    static constexpr float kShowDelay = 1;
    static constexpr float kCompleteDelay = 4;
    static constexpr float kRunAwayDelay = 2;

    void Init() override;
    void ShowTask();
    void CompleteTask();
    void ChooseEnemyToRun();
    void EnemyKilled();

    void onDisable() override;
};
