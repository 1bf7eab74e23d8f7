#include "world/CharacterIce.h"

#include "level/LevelManager.h"
#include "state/GameManager.h"

void CharacterIce::describe(fc::ClassBuilder<CharacterIce>& c) {
    registerIceFields(c, "bodySkinMesh", &CharacterIce::bodySkinMesh, true);
    registerIceState(c);
    c.field("isShooter", &CharacterIce::isShooter);
    c.op("CheckLevel", &CharacterIce::CheckLevel);
}

void CharacterIce::CheckLevel() {
    LevelManager* level = LevelManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!level || !game || !game->SelectedLevel) return;
    countTowards(level->TotalEnemiesKilled, game->SelectedLevel->TotalPeopleToHit);
}
