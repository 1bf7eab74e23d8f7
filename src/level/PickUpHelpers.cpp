/*
 * Reaches the hero and the coin payment through the GamePlayUI instance. The `who` text only names
 * the caller in the log.
 */
#include "level/PickUpHelpers.h"

#include "level/GamePlayUI.h"
#include "platform/core/Log.h"

#include <string>

// Callers must test the result: null covers both a missing screen and an empty heroScript.
LevelHero* pickUpHero(const char* who) {
    GamePlayUI* ui = GamePlayUI::Instance();
    LevelHero* hero = ui ? ui->heroScript.get() : nullptr;
    if (!hero) fc::logError(std::string(who) + ": no hero to receive the pick-up; skipped");
    return hero;
}

void payCash(const char* who, int32_t value) {
    if (GamePlayUI* ui = GamePlayUI::Instance())
        ui->PickUpCash(value);
    else
        fc::logError(std::string(who) + ": no GamePlayUI to pay " + std::to_string(value) +
                     " coins; skipped");
}
