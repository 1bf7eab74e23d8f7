#pragma once
// A task to wreck the dealers' cars: counts the scene's enemy kills (the cars raise that
// event) and reports to the nearest mission script at the count, on each such kill while it
// runs (its script hides it in the same call).
#include "missions/M_Task.h"

#include <cstdint>

class M_DestroyCars : public M_Task {
    FC_COMPONENT(M_DestroyCars, M_Task)
public:
    int32_t carsToDestroy = 0;
    int32_t destroyedCars = 0;

    void Init() override;
    void EnemyKilled();

    void onDisable() override;
};
