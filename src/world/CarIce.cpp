/*
 * Freezes the car as soon as it starts and holds the counting of cars for the levels. startStep
 * resets the cool-down and calls FreezeThis; CheckLevel decides by mission and object name whether
 * the car counts, and CheckCarStatus hands the level's total and target to countTowards.
 */
#include "world/CarIce.h"

#include "level/LevelManager.h"
#include "state/GameManager.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int32_t, 5> kGangsterCarMissions{4, 9, 11, 16, 17};
constexpr int32_t kEveryCarMission = 3;

} // namespace

void CarIce::describe(fc::ClassBuilder<CarIce>& c) {
    registerIceFields(c, "carMesh", &CarIce::carMesh, true);
    registerIceState(c);
    c.field("carHealth", &CarIce::carHealth);
    c.field("decreaseHealth", &CarIce::decreaseHealth);
    c.field("hitByCar", &CarIce::hitByCar);
    c.field("hitBySnow", &CarIce::hitBySnow);
    c.field("healthslider", &CarIce::healthslider);
    c.field("coolDownValue", &CarIce::coolDownValue);
    c.field("coolDown", &CarIce::coolDown);
    c.field("levelComplete", &CarIce::levelComplete);
    c.op("CheckLevel", &CarIce::CheckLevel);
    c.op("CheckCarStatus", &CarIce::CheckCarStatus);
}

void CarIce::startStep() {
    coolDown = 0;
    FreezeThis();
}

void CarIce::CheckLevel() {
    const int32_t mission = selectedMission();
    const bool gangsterOnly =
        std::ranges::find(kGangsterCarMissions, mission) != kGangsterCarMissions.end();
    // In mission 9 a car named "Car" is passed over and "GangsterCar" counts; in mission 3 the
    // name doesn't matter.
    if (mission == kEveryCarMission || (gangsterOnly && gameObject().name == "GangsterCar"))
        CheckCarStatus();
}

void CarIce::CheckCarStatus() {
    LevelManager* level = LevelManager::Instance();
    const GameManager* game = GameManager::Instance();
    // Without a level, a game or a selected level there is no target to count towards.
    if (!level || !game || !game->SelectedLevel) return;
    countTowards(level->TotalCarsHitted, game->SelectedLevel->TotalCarsToHit);
}
