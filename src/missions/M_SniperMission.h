#pragma once
// A sniping task: counts every enemy killed in the scene and reports to the root's mission
// script once the count is reached (once only, so a lingering task cannot advance the chain
// again).
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

class M_SniperMission : public M_Task {
    FC_COMPONENT(M_SniperMission, M_Task)
public:
    int32_t numberOfEnemiesToKill = 0;
    int32_t numberOfEnemiesKilled = 0;
    std::vector<fc::Handle<fc::GameObject>> allEnemies;

    static constexpr float kStartDelay = 1;

    void Init() override;
    void StartTask() {}
    void EnemyKilled();

    void onDisable() override;
};
