/*
 * Works out the play mode from the game manager's flags, puts the engine's clock back to normal,
 * moves the game state on to the next level and relays checkpoint set-up to a vehicle's coin
 * collectors. The functions keep no state of their own.
 */
#include "level/LevelSetupHelpers.h"

#include "audio/SoundManager.h"
#include "level/CoinCollector.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

namespace levelsetup {

PlayMode playMode(const GameManager* gm) {
    if (!gm) return PlayMode::Career;
    // Free mode is tested first, so with both flags set the answer is OpenWorld.
    if (gm->IsFreeMode) return PlayMode::OpenWorld;
    if (gm->IsTutorialMode) return PlayMode::Tutorial;
    return PlayMode::Career;
}

RemoteControl* remote() {
    return RemoteControl::Instance();
}

SoundManager* sound() {
    return SoundManager::Instance();
}

bool isCarsHitLevel(int32_t levelId) {
    return levelId == 4 || levelId == 9 || levelId == 13 || levelId == 15;
}

void resetTime(fc::Engine& engine) {
    engine.time().timeScale = 1;
    engine.time().fixedDeltaTime = kNormalPhysicsStep;
}

void advanceToNextLevel(GameManager& gm) {
    // The level actually played decides: a replaced mission index must not send "next" back
    // to an early level.
    const int32_t next = gm.SelectedLevel ? gm.SelectedLevel->Id : gm.selectedMission + 1;
    // The Id serves as a zero-based index without adding one: after the level with Id 3 comes
    // LevelsDataList[3], the fourth entry.
    gm.selectedMission = next;
    // The sign is tested before the cast, which would turn -1 into a huge size. With 5 entries,
    // next = 5 leaves SelectedLevel null while selectedMission still becomes 5.
    const bool inCatalog = next >= 0 && static_cast<size_t>(next) < gm.LevelsDataList.size();
    gm.SelectedLevel = inCatalog ? gm.LevelsDataList[static_cast<size_t>(next)] : nullptr;
}

} // namespace levelsetup

void levelsetup::setCheckPoints(fc::GameObject* vehicle) {
    if (!vehicle) return;
    for (CoinCollector* collector : vehicle->getComponents<CoinCollector>())
        collector->SetCheckPoints();
}
