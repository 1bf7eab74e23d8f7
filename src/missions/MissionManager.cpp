/*
 * Looks up a mission root by index and answers a bad index or an empty slot with null.
 */
#include "missions/MissionManager.h"

#include "platform/core/Log.h"

#include <string>

void MissionManager::describe(fc::ClassBuilder<MissionManager>& c) {
    c.field("Missions", &MissionManager::Missions);
}

fc::GameObject* MissionManager::GetMission(int32_t index) const {
    // The size test has to precede the subscript: with 3 missions, index 3 stops there.
    if (index < 0 || static_cast<size_t>(index) >= Missions.size() ||
        !Missions[static_cast<size_t>(index)]) {
        fc::logError("MissionManager: no mission at index " + std::to_string(index) + " of " +
                     std::to_string(Missions.size()));
        return nullptr;
    }
    return Missions[static_cast<size_t>(index)].get();
}
