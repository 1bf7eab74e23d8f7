/*
 * Replaces a person with a burning body and counts the kill. FireHuman does both and then removes
 * the person; CheckLevel is a separate count limited by object name and mission, and it adds to
 * the same TotalEnemiesKilled.
 */
#include "world/DestroyHuman.h"

#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"
#include "world/WorldCalls.h"

#include <algorithm>
#include <array>
#include <string>

namespace {
constexpr std::array<int32_t, 6> kPeopleTargetMissions{3, 5, 8, 9, 11, 15};
}

void DestroyHuman::describe(fc::ClassBuilder<DestroyHuman>& c) {
    c.field("IsFired", &DestroyHuman::IsFired);
    c.field("FiredBody", &DestroyHuman::FiredBody);
    c.field("FiredBodyInstance", &DestroyHuman::FiredBodyInstance);
    c.op("FireHuman", &DestroyHuman::FireHuman);
    c.op("CheckLevel", &DestroyHuman::CheckLevel);
}

void DestroyHuman::FireHuman() {
    // A second flame hit would otherwise make another body and count the person twice.
    if (IsFired) return;
    IsFired = true;
    // The copy takes its place from this object, so it has to be made before the destroy.
    if (fc::GameObject* body =
            copyInPlace(FiredBody, gameObject(), false, "DestroyHuman", "FiredBody"))
        FiredBodyInstance = body->handle();
    if (LevelManager* level = LevelManager::Instance()) ++level->TotalEnemiesKilled;
    engine().destroy(&gameObject());
}

void DestroyHuman::CheckLevel() {
    const std::string& n = gameObject().name;
    // The names must match exactly: "Enemy (1)" would not count.
    if (n != "Enemy" && n != "EnemyWalking") return;
    LevelManager* level = LevelManager::Instance();
    if (!level || std::ranges::find(kPeopleTargetMissions, level->SelectedMission) ==
                      kPeopleTargetMissions.end())
        return;
    ++level->TotalEnemiesKilled;
    GameManager* gm = GameManager::Instance();
    // The target is only logged here; 0 stands for no game or no selected level.
    const int32_t target = gm && gm->SelectedLevel ? gm->SelectedLevel->TotalPeopleToHit : 0;
    fc::logInfo("EemiesKilled" + std::to_string(level->TotalEnemiesKilled));
    fc::logInfo("TotalPeopleToHit" + std::to_string(target));
}
