/*
 * Reveals the open world's icons and vehicles after a delay and passes taxi jobs on to the
 * TaxiMissionManager. isMissionStarted pairs the two taxi calls: a second start or an end without
 * a start is ignored.
 */
#include "missions/OpenWorldMissionManager.h"

#include "level/LevelSetupHelpers.h"
#include "missions/TaxiMissionManager.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"

fc::Handle<OpenWorldMissionManager> OpenWorldMissionManager::instance_;

void OpenWorldMissionManager::describe(fc::ClassBuilder<OpenWorldMissionManager>& c) {
    using T = OpenWorldMissionManager;
    c.field("taxiManager", &T::taxiManager);
    c.field("isMissionStarted", &T::isMissionStarted);
    c.field("missionIcons", &T::missionIcons);
    c.field("missionVehicals", &T::missionVehicals);
    c.op("EndTaxiMission", &T::EndTaxiMission);
    c.op("ShowOpenWorldData", &T::ShowOpenWorldData);
}

void OpenWorldMissionManager::onCreate() {
    // The newest manager created takes over the shared instance.
    instance_ = handleAs<OpenWorldMissionManager>();
}

void OpenWorldMissionManager::onStart() {
    // A handle set by the scene is kept; the search covers just this object's own components.
    if (!taxiManager)
        if (auto* m = gameObject().getComponent<TaxiMissionManager>())
            taxiManager = m->handleAs<TaxiMissionManager>();
    if (levelsetup::playMode(GameManager::Instance()) == levelsetup::PlayMode::OpenWorld)
        invoke("ShowOpenWorldData", kShowDataDelay);
}

void OpenWorldMissionManager::ShowOpenWorldData() {
    levelsetup::setShown(missionIcons, true);
    levelsetup::setShown(missionVehicals, true);
}

void OpenWorldMissionManager::InitiateTaxiMission(fc::CarController* taxiCar) {
    if (isMissionStarted) return;
    TaxiMissionManager* taxis = taxiManager.get();
    if (!taxis) {
        fc::logError(gameObject().name + ": OpenWorldMissionManager.taxiManager is missing; no "
                                         "taxi mission starts");
        return;
    }
    // Set after the manager check, so a failed start leaves the way open for another try, and
    // before the call, so a nested start is refused.
    isMissionStarted = true;
    taxis->StartTaxiMission(taxiCar);
}

void OpenWorldMissionManager::EndTaxiMission() {
    if (!isMissionStarted) return;
    // Cleared before the call, so an end request coming back from the taxi manager returns at
    // once.
    isMissionStarted = false;
    if (TaxiMissionManager* taxis = taxiManager.get()) taxis->EndTaxiMission();
}
