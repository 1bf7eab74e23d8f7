#include "missions/TaxiMission.h"

#include "level/GamePlayUI.h"
#include "missions/TaxiBusStop.h"
#include "missions/TaxiMissionDrop.h"
#include "missions/TaxiMissionDropCutScene.h"
#include "missions/TaxiMissionEnd.h"
#include "missions/TaxiMissionPick.h"
#include "missions/TaxiMissionPickUpCutScene.h"
#include "missions/TaxiMissionStart.h"
#include "platform/core/Log.h"
#include "platform/kits/CarController.h"

#include <string>

void TaxiMission::describe(fc::ClassBuilder<TaxiMission>& c) {
    using T = TaxiMission;
    c.field("taxiCarController", &T::taxiCarController);
    c.field("currentStop", &T::currentStop);
    c.field("start", &T::start);
    c.field("pick", &T::pick);
    c.field("pickCutScene", &T::pickCutScene);
    c.field("drop", &T::drop);
    c.field("dropCutScene", &T::dropCutScene);
    c.field("end", &T::end);
    c.field("status", &T::status);
    c.op("EndMission", &T::EndMission);
    describeMission(c);
}

template <class S>
static void showStep(const fc::Handle<S>& step, bool on) {
    if (S* s = step.get()) s->gameObject().setActive(on);
}

bool TaxiMission::need(bool present, const char* field) const {
    if (!present)
        fc::logError(gameObject().name + ": TaxiMission." + field +
                     " is missing; the step is "
                     "skipped");
    return present;
}

void TaxiMission::Init(fc::CarController* taxiCar) {
    taxiCarController =
        taxiCar ? taxiCar->handleAs<fc::CarController>() : fc::Handle<fc::CarController>();
    status = 0;
    startStep();
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->ShowTaxiMissionStartNotification();
}

// The count moves on before the step's actions, so a step that reports at once (the start)
// is handled as the next report, not as this one again.
void TaxiMission::TaskisCompleted() {
    using S = TaxiMissionStatus;
    switch (static_cast<S>(status++)) {
    case S::Restart:
        return startStep();
    case S::Start:
        return pickStep();
    case S::Pick:
        return pickUpStep();
    case S::PickUpCutScene:
        return dropStep();
    case S::Drop:
        return dropOffStep();
    case S::DropCutScene:
        return endStep();
    default:
        fc::logError(gameObject().name + ": TaxiMission report at status " +
                     std::to_string(status - 1) + " has no step; ignored");
    }
}

void TaxiMission::startStep() {
    if (!need(start.get(), "start")) return;
    showStep(start, true);
    start->Init();
}

void TaxiMission::pickStep() {
    showStep(start, false);
    if (!need(pick.get(), "pick")) return;
    showStep(pick, true);
    currentStop = pick->busStop;
    pick->Init();
}

void TaxiMission::pickUpStep() {
    TaxiBusStop* stop = pick ? pick->busStop.get() : nullptr;
    if (!need(pickCutScene.get(), "pickCutScene")) return;
    showStep(pickCutScene, true);
    pickCutScene->Init(taxiCarController.get(), stop);
    if (pick) currentStop = pick->busStop;
}

void TaxiMission::dropStep() {
    showStep(pick, false);
    showStep(pickCutScene, false);
    if (!need(drop.get(), "drop")) return;
    showStep(drop, true);
    drop->Init();
}

void TaxiMission::dropOffStep() {
    if (!need(dropCutScene.get(), "dropCutScene")) return;
    TaxiBusStop* dropStop = drop ? drop->busStop.get() : nullptr;
    TaxiBusStop* pickStop = pick ? pick->busStop.get() : nullptr;
    showStep(dropCutScene, true);
    dropCutScene->Init(taxiCarController.get(), dropStop, pickStop);
    if (drop) currentStop = drop->busStop;
}

void TaxiMission::endStep() {
    showStep(drop, false);
    showStep(dropCutScene, false);
    if (need(end.get(), "end")) {
        showStep(end, true);
        end->Init();
        showStep(end, false);
    }
    showStep(pick, false);
    showStep(pickCutScene, false);
    taxiroute::hide();
    gameObject().setActive(false);
}

// The hero left the taxi: every step ends (the stops lose their passengers) and the job's
// object goes off with its stops, so none of its triggers counts a park any more.
void TaxiMission::EndMission() {
    if (TaxiMissionPick* p = pick.get()) p->EndMission();
    if (TaxiMissionPickUpCutScene* p = pickCutScene.get()) p->EndMission();
    if (TaxiMissionDrop* d = drop.get()) d->EndMission();
    if (TaxiMissionDropCutScene* d = dropCutScene.get()) d->EndMission();
    if (TaxiMissionEnd* e = end.get()) e->EndMission();
    gameObject().setActive(false);
}
