#include "missions/TaxiMissionManager.h"

#include "missions/OpenWorldMissionManager.h"
#include "missions/TaxiMission.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <string>

void TaxiMissionManager::describe(fc::ClassBuilder<TaxiMissionManager>& c) {
    using T = TaxiMissionManager;
    c.field("allMissions", &T::allMissions);
    c.field("currentMission", &T::currentMission);
    c.field("currentIndex", &T::currentIndex);
    c.op("EndTaxiMission", &T::EndTaxiMission);
}

// One job at a time: the screen's next job, due 7 s after a paid one, does nothing when the
// hero has meanwhile left and taken a taxi again (that entry started a job of its own).
void TaxiMissionManager::StartTaxiMission(fc::CarController* taxiCar) {
    if (IsTaxiJobRunning()) return;
    const auto count = static_cast<int32_t>(allMissions.size());
    if (count == 0) {
        fc::logError(gameObject().name + ": TaxiMissionManager.allMissions is empty; no taxi "
                                         "mission starts");
        return;
    }
    currentIndex = engine().random().range(0, count);
    TaxiMission* mission = allMissions[static_cast<size_t>(currentIndex)].get();
    if (!mission) {
        fc::logError(gameObject().name + ": TaxiMissionManager.allMissions[" +
                     std::to_string(currentIndex) + "] is missing; no taxi mission starts");
        return;
    }
    mission->gameObject().setActive(true);
    currentMission = mission->handleAs<TaxiMission>();
    mission->Init(taxiCar);
}

bool TaxiMissionManager::IsTaxiJobRunning() const {
    const TaxiMission* running = currentMission.get();
    return running && running->gameObject().activeSelf();
}

void TaxiMissionManager::EndTaxiMission() {
    if (TaxiMission* mission = currentMission.get()) mission->EndMission();
}

namespace taxijobs {

TaxiMission* current() {
    OpenWorldMissionManager* world = OpenWorldMissionManager::Instance();
    TaxiMissionManager* taxis = world ? world->taxiManager.get() : nullptr;
    return taxis ? taxis->currentMission.get() : nullptr;
}

} // namespace taxijobs
