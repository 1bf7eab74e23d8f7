#pragma once
// What kind of armed enemy a gangster is: a shared record kept with the scene data. Only
// canFight (hand to hand) and canShoot are read; the rest is carried for the scene.
#include "platform/core/Reflection.h"

struct EnemyProfile {
    bool canFight = false;
    bool canShoot = false;
    bool canRun = false;
    bool canUseMalee = false;
    bool canDetectPlayer = false;
    bool isAggressive = false;
    static void describe(fc::RecordBuilder<EnemyProfile>& r);
};
