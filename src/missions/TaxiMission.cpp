/*
 * Runs a taxi job as a chain of steps driven by reports. Init sets `status` to 0 and runs the
 * start; after that each call of TaskisCompleted moves `status` on by one and runs the next step.
 * A step method switches its own object on before calling that object's Init, and later steps
 * switch off the objects no longer needed. The job ends either through endStep, after the last
 * report, or through EndMission; both switch the mission's object off.
 */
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

// Silent when the step is missing, unlike `need`, so it suits clearing up.
template <class S>
static void showStep(const fc::Handle<S>& step, bool on) {
    if (S* s = step.get()) s->gameObject().setActive(on);
}

// Takes a plain pointer so that one check serves the different step classes; `field` goes into the
// log.
bool TaxiMission::need(const void* present, const char* field) const {
    if (!present)
        fc::logError(gameObject().name + ": TaxiMission." + field +
                     " is missing; the step is "
                     "skipped");
    return present != nullptr;
}

void TaxiMission::Init(fc::CarController* taxiCar) {
    taxiCarController =
        taxiCar ? taxiCar->handleAs<fc::CarController>() : fc::Handle<fc::CarController>();
    // Set before startStep, because a start that reports from inside its Init moves `status` to 1
    // at once, and a later reset would undo that.
    status = 0;
    startStep();
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->ShowTaxiMissionStartNotification();
}

// The count moves on before the step's actions, so a step that reports at once (the start)
// is handled as the next report, not as this one again.
void TaxiMission::TaskisCompleted() {
    using S = TaxiMissionStatus;
    // Each case names the step that has just finished, not the one to run. A report at 1 (Pick)
    // runs pickUpStep with `status` already 2; one at -1 (Restart) runs the start with `status` at
    // 0.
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
        // `status` has already been raised, so 1 is taken off to log the value the report came in
        // at: a report at 5 logs 5.
        fc::logError(gameObject().name + ": TaxiMission report at status " +
                     std::to_string(status - 1) + " has no step; ignored");
    }
}

void TaxiMission::startStep() {
    TaxiMissionStart* s = start.get();
    if (!need(s, "start")) return;
    s->gameObject().setActive(true);
    s->Init();
}

void TaxiMission::pickStep() {
    showStep(start, false);
    TaxiMissionPick* p = pick.get();
    if (!need(p, "pick")) return;
    p->gameObject().setActive(true);
    // Set before Init, so that a report from inside it already finds this stop as the current one.
    currentStop = p->busStop;
    p->Init();
}

void TaxiMission::pickUpStep() {
    TaxiMissionPickUpCutScene* scene = pickCutScene.get();
    if (!need(scene, "pickCutScene")) return;
    TaxiMissionPick* p = pick.get();
    scene->gameObject().setActive(true);
    // A missing pick step does not stop the scene; it gets a null stop instead.
    scene->Init(taxiCarController.get(), p ? p->busStop.get() : nullptr);
    if (p) currentStop = p->busStop;
}

void TaxiMission::dropStep() {
    // The pick object stays on through the pick-up scene, which uses its stop, and goes off only
    // now.
    showStep(pick, false);
    showStep(pickCutScene, false);
    TaxiMissionDrop* d = drop.get();
    if (!need(d, "drop")) return;
    d->gameObject().setActive(true);
    d->Init();
}

void TaxiMission::dropOffStep() {
    TaxiMissionDropCutScene* scene = dropCutScene.get();
    if (!need(scene, "dropCutScene")) return;
    TaxiMissionDrop* d = drop.get();
    TaxiMissionPick* p = pick.get();
    scene->gameObject().setActive(true);
    // The scene needs both stops: the passenger is on the pick-up stop's list, while the drop-off
    // stop gives the spot to walk to.
    scene->Init(taxiCarController.get(), d ? d->busStop.get() : nullptr,
                p ? p->busStop.get() : nullptr);
    // Until here currentStop still names the pick-up stop, also during the drive to the drop-off.
    if (d) currentStop = d->busStop;
}

void TaxiMission::endStep() {
    showStep(drop, false);
    showStep(dropCutScene, false);
    // A missing end step skips only this block; the clearing up below still has to run.
    if (TaxiMissionEnd* e = end.get(); need(e, "end")) {
        e->gameObject().setActive(true);
        e->Init();
        e->gameObject().setActive(false);
    }
    showStep(pick, false);
    showStep(pickCutScene, false);
    taxiroute::hide();
    // This is what marks the job as over: TaxiMissionManager counts it as running while this
    // object is active, and would refuse to start another.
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
    // `status` keeps its value here; the next Init sets it back to 0.
    gameObject().setActive(false);
}
