#pragma once
// The gameplay scene's register of melee enemies and its group loop: one enemy at a time
// steps in to strike, never the same one twice running while another is available.
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

class EnemyScript;

struct EnemyStruct {
    fc::Handle<EnemyScript> enemyScript;
    bool enemyAvailability = true;
    static void describe(fc::RecordBuilder<EnemyStruct>& r);
};

class EnemyManager : public fc::Component {
    FC_COMPONENT(EnemyManager, fc::Component)
public:
    std::vector<fc::Handle<EnemyScript>> enemyList;
    std::vector<EnemyStruct> allEnemiesList;
    std::vector<int32_t> enemyIndexes; // scratch of the random picks
    uint64_t AI_Loop_Coroutine = 0;
    int32_t aliveEnemyCount = 0;
    bool isAiRunning = false;

    void RegisterEnemy(EnemyScript* enemy);
    int32_t AliveEnemyCount();
    int32_t AvailableEnemyCount() const;
    EnemyScript* RandomEnemy();
    EnemyScript* RandomEnemyExcludingOne(const EnemyScript* exclude);
    bool AnEnemyIsPreparingAttack() const;
    // Leaves both lists whatever `state` is, and clears the hero detector's target when it
    // is this enemy.
    void SetEnemyAvailiability(EnemyScript* enemy, bool state);
    void StartAI();
    // Named-operation forms for the runner.
    void StartAIOp() { StartAI(); }

private:
    fc::Sequence AI_Loop(fc::Handle<EnemyScript> previous);
    EnemyScript* pick(const EnemyScript* exclude);
};
