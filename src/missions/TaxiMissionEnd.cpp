/*
 * Tells the gameplay screen that the job is complete; the mission switches this object on just for
 * the call to Init.
 */
#include "missions/TaxiMissionEnd.h"

#include "level/GamePlayUI.h"
#include "platform/core/Log.h"

void TaxiMissionEnd::describe(fc::ClassBuilder<TaxiMissionEnd>& c) {
    c.op("Init", &TaxiMissionEnd::Init);
}

void TaxiMissionEnd::Init() {
    if (GamePlayUI* ui = GamePlayUI::Instance())
        ui->ShowTaxiMissionCompleteNotification();
    else
        fc::logError(gameObject().name + ": TaxiMissionEnd has no gameplay screen to pay the job");
}
