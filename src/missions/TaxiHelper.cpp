#include "missions/TaxiHelper.h"

#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "level/LevelSetupHelpers.h"
#include "missions/OpenWorldMissionManager.h"
#include "missions/TaxiMission.h"
#include "missions/TaxiMissionManager.h"
#include "missions/TaxiRouteStep.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/DestructibleProp.h"

void TaxiHelper::describe(fc::ClassBuilder<TaxiHelper>& c) {
    using T = TaxiHelper;
    c.field("taxiPointRight", &T::taxiPointRight);
    c.field("taxiPointLeft", &T::taxiPointLeft);
    c.field("parkTime", &T::parkTime);
    c.field("passangerIsPicked", &T::passangerIsPicked);
    c.field("pointSet", &T::pointSet);
    c.field("rigid", &T::rigid);
    c.field("doorBL", &T::doorBL);
    c.field("doorBR", &T::doorBR);
    c.field("backSitPos", &T::backSitPos);
    c.field("dp", &T::dp);
    c.op("StopCar", &T::StopCar);
    c.op("ReleaseCar", &T::ReleaseCar);
    c.op("OpenPassangerLeftDoor", &T::OpenPassangerLeftDoor);
    c.op("OpenPassangerRightDoor", &T::OpenPassangerRightDoor);
}

TaxiHelper* TaxiHelper::of(fc::CarController* car) {
    return car ? car->gameObject().getComponentInParent<TaxiHelper>() : nullptr;
}

void TaxiHelper::onStart() {
    CarHelper::onStart();
    if (!rigid)
        if (auto* body = gameObject().getComponent<fc::Rigidbody>())
            rigid = body->handleAs<fc::Rigidbody>();
}

// ---- entry and exit -----------------------------------------------------------------------

void TaxiHelper::GetInCar() {
    CarHelper::GetInCar();
    if (!ifPlayerDriver) return; // the entry was refused
    if (OpenWorldMissionManager* world = OpenWorldMissionManager::Instance())
        world->InitiateTaxiMission(carController.get());
    else
        fc::logError(gameObject().name + ": no open-world mission manager; no taxi mission");
}

// The failed notice shows on every exit, also in the wait after a paid job.
void TaxiHelper::GetOutCar() {
    CarHelper::GetOutCar();
    if (OpenWorldMissionManager* world = OpenWorldMissionManager::Instance())
        world->EndTaxiMission();
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->ShowTaxiMissionFailedMission();
    taxiroute::hide();
}

// ---- holding the car while a fare gets in or out ----------------------------------------

void TaxiHelper::StopCar() {
    if (fc::Rigidbody* body = rigid.get()) {
        body->drag = kStopDrag;
        body->isKinematic = true;
    }
    if (GamePlayUI* ui = GamePlayUI::Instance()) levelsetup::setShown(ui->CarControls, false);
    invoke("ReleaseCar", kHoldSeconds);
}

// The controls come back only to a hero still at the wheel.
void TaxiHelper::ReleaseCar() {
    if (fc::Rigidbody* body = rigid.get()) {
        body->drag = kDriveDrag;
        body->isKinematic = false;
    }
    if (GamePlayUI* ui = GamePlayUI::Instance(); ui && ifPlayerDriver)
        levelsetup::setShown(ui->CarControls, true);
}

void TaxiHelper::OpenPassangerLeftDoor() {
    if (fc::Animator* door = doorBL.get()) door->setTrigger("Open");
}

void TaxiHelper::OpenPassangerRightDoor() {
    if (fc::Animator* door = doorBR.get()) door->setTrigger("Open");
}

// ---- parking ------------------------------------------------------------------------------

void TaxiHelper::onTriggerStay(fc::Collider& other) {
    CarHelper::onTriggerStay(other);
    fc::GameObject& o = other.gameObject();
    if (o.compareTag("BusStop")) park(o);
}

// Counts while the running job waits at a stop (status 1 or 3) and reports after 2 s to the
// mission above the stop. The count starts again after each report, so the drop-off needs its
// own 2 s.
void TaxiHelper::park(fc::GameObject& stop) {
    IMission* mission = missions::nearest(stop);
    TaxiMission* job = taxijobs::current();
    if (!mission || !job) return;
    using S = TaxiMissionStatus;
    if (job->status != static_cast<int32_t>(S::Pick) &&
        job->status != static_cast<int32_t>(S::Drop))
        return;
    if (passangerIsPicked && !pointSet) return;
    // One count a physics step, however many of the car's colliders touch the stop.
    const fc::Time& time = engine().time();
    if (time.time == parkedAt_) return;
    parkedAt_ = time.time;
    parkTime += time.deltaTime;
    if (parkTime <= kParkSeconds) return;
    parkTime = 0;
    if (passangerIsPicked) {
        pointSet = false;
        passangerIsPicked = false;
    }
    stop.setActive(false);
    mission->TaskisCompleted();
}

void TaxiHelper::onTriggerExit(fc::Collider& other) {
    CarHelper::onTriggerExit(other);
    if (other.gameObject().compareTag("BusStop")) parkTime = 0;
}

// The taxi's own knocks: a prop or a pedestrian still whole is knocked over (without force for
// a prop) and remembered.
void TaxiHelper::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    const bool prop = o.compareTag("Props");
    if (!prop && !o.compareTag("Pedestrains")) return;
    DestructibleProp* d = o.getComponent<DestructibleProp>();
    if (!d || !d->whole()) return;
    dp = d->handleAs<DestructibleProp>();
    if (prop)
        d->InstantiatePrefabWithoutForce();
    else
        d->InstantiatePrefab();
}
