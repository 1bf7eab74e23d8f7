/*
 * Makes GameManager and LevelsData known to the engine by type.
 */
#include "state/state.h"

#include "state/GameManager.h"
#include "state/LevelsData.h"

void registerStateClasses() {
    fc::registerClass<GameManager>();
    fc::registerClass<LevelsData>();
}
