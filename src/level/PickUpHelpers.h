#pragma once
// What the four pick-ups share: reaching the hero and paying coins through the gameplay
// screen controller, with a logged skip when the scene lacks them.
#include "level/LevelHero.h"

#include <cstdint>

inline constexpr int32_t kMoneyBagCash = 500;
inline constexpr int32_t kMoneyCash = 200;

// The active hero's controller (GamePlayUI's heroScript); null, and logged, when missing.
LevelHero* pickUpHero(const char* who);
// PickUpCash(value) of GamePlayUI; logged and skipped when there is none.
void payCash(const char* who, int32_t value);
