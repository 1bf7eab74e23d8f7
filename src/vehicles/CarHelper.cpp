/*
 * Hands a car over to the player and parks it again, and passes on what the car hits or drives
 * through. GetInCar and GetOutCar swap wheels, controls and cameras at once and queue the hero's
 * glide and the body changes with invoke, so for about a second the hero is between the two
 * states. EnableCar closes the entry, and DisableCar reverses its changes on the way out.
 * ifPlayerDriver is raised on entry and lowered on exit, and decides whether checkpoints and the
 * level's end react to the car.
 */
#include "vehicles/CarHelper.h"

#include "hero/ThirdPersonController.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "level/LevelSetupHelpers.h"
#include "level/MissionCarHook.h"
#include "level/TutorialReport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarController.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficCarDriver.h"
#include "platform/physics/Collider.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"
#include "vehicles/DriverSelector.h"
#include "vehicles/VehicalSwitcher.h"
#include "world/DestructibleProp.h"
#include "world/IDamageAble.h"

using levelsetup::setShown;

void CarHelper::describe(fc::ClassBuilder<CarHelper>& c) {
    using T = CarHelper;
    c.field("trafficCar", &T::trafficCar);
    c.field("trafficAI", &T::trafficAI);
    c.field("frontTyre", &T::frontTyre);
    c.field("carController", &T::carController);
    c.field("getInCol", &T::getInCol);
    c.field("driver", &T::driver);
    c.field("leftDoor", &T::leftDoor);
    c.field("kitWheelColliders", &T::kitWheelColliders);
    c.field("kitWheelModel", &T::kitWheelModel);
    c.field("com", &T::com);
    c.field("chasis", &T::chasis);
    c.field("trafficWheelModels", &T::trafficWheelModels);
    c.field("isMissionCar", &T::isMissionCar);
    c.field("ifPlayerDriver", &T::ifPlayerDriver);
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
    c.op("GetInCar", &T::GetInCar);
    c.op("GetOutCar", &T::GetOutCar);
    c.op("EnableCar", &T::EnableCar);
    c.op("DisableCar", &T::DisableCar);
    c.op("StartGetOf", &T::StartGetOf);
    c.op("EnableGetInCol", &T::EnableGetInCol);
    c.op("SetCharaterFall", &T::SetCharaterFall);
    c.op("CompleteWithDelay", &T::CompleteWithDelay);
}

void CarHelper::onStart() {
    SeatHelper::onStart();
    if (!trafficCar)
        if (auto* d = gameObject().getComponent<fc::TrafficCarDriver>())
            trafficCar = d->handleAs<fc::TrafficCarDriver>();
    if (!trafficAI)
        if (auto* a = gameObject().getComponent<fc::TrafficCarAI>())
            trafficAI = a->handleAs<fc::TrafficCarAI>();
    // Needs trafficCar from the lookup above. A list that is already filled is kept.
    if (frontTyre.empty())
        if (fc::TrafficCarDriver* d = trafficCar.get()) frontTyre = d->antiRollBars;
}

// ---- entry -------------------------------------------------------------------------------

// A car entered while the running story step waits for one completes that step.
static void tellMissionOfEntry(const fc::GameObject& car, bool isMissionCar) {
    // A level without the UI, without a current mission or with a mission that has no hook ends
    // here quietly. The hook itself decides whether this car counts, from isMissionCar.
    GamePlayUI* ui = GamePlayUI::Instance();
    fc::GameObject* mission = ui ? ui->currentMission.get() : nullptr;
    const auto* hook = mission ? mission->getComponent<MissionCarHook>() : nullptr;
    if (hook && hook->WaitsForCar(isMissionCar))
        missions::reportCompleted(missions::on(mission), car, "currentMission");
}

void CarHelper::GetInCar() {
    ThirdPersonController* hero = controller.get();
    if (!hero) {
        fc::logError(gameObject().name + ": CarHelper has no hero; the entry is skipped");
        return;
    }
    ifPlayerDriver = true;
    // Tutorial and mission hear of the entry at its start, before the hero is seated and 1.2 ahead
    // of EnableCar.
    if (TutorialReport* tutorial = tutorialreport::running()) tutorial->CarEntered();
    tellMissionOfEntry(gameObject(), isMissionCar);
    hero->gameObject().sendMessage("LoseAllWeapon");
    hero->isInVehical = true;
    hero->CancelRope();
    setShown(getInCol, false);
    seatHero();
    // The car stays kinematic until EnableCar, so it holds still while its wheel sets are swapped
    // and the hero glides in.
    setCarKinematic(true);
    SetDrivePhysics();
    switchTraffic(false);
    if (fc::Animator* door = leftDoor.get()) door->setTrigger("Open");
    animBool("GetIn", true);
    setSeatPose(true);
    // The glide runs from 0.4 to 1.1, and EnableCar follows at 1.2, once the hero has stopped
    // moving to the seat.
    invoke("StartLerping", 0.4f);
    invoke("SetCharaterFall", 0.6f);
    invoke("StopLerping", 1.1f);
    invoke("EnableCar", 1.2f);
    // The controller takes input from now on, although the body is kinematic until EnableCar.
    // Without a controller the entry still goes through, cameras included, and only the log tells.
    if (fc::CarController* car = carController.get()) {
        car->setEnabled(true);
        car->canControl = true;
    } else {
        fc::logError(gameObject().name +
                     ": CarHelper.carController is missing; the car cannot drive");
    }
    switchCameras(true);
}

// The car's body is released in the same call that takes the hero's collider and bones out, so the
// two do not push against each other.
void CarHelper::EnableCar() {
    setHeroKinematic(true);
    setHeroColliderOn(false);
    setBonesOn(false);
    setCarKinematic(false);
}

// ---- exit --------------------------------------------------------------------------------

void CarHelper::GetOutCar() {
    ThirdPersonController* hero = controller.get();
    if (!hero) return;
    ifPlayerDriver = false;
    hero->isInVehical = false;
    setShown(getInObj, true);
    setHeroKinematic(false);
    setCarKinematic(true);
    unseatHero();
    if (fc::Animator* door = leftDoor.get()) door->setTrigger("Open");
    setSeatPose(false);
    SetTrafficPhysics();
    // The seat animation ends and the glide starts together at 0.1, and the glide stops at 0.7.
    // DisableCar runs at 1 and queues the bones 2 later, so they return at 3, the same moment as
    // getInCol.
    invoke("StartGetOf", 0.1f);
    invoke("StartLerping", 0.1f);
    invoke("StopLerping", 0.7f);
    invoke("DisableCar", 1);
    invoke("EnableGetInCol", 3);
    // Control goes at once, but the controller component stays enabled until DisableCar, 1 later.
    if (fc::CarController* car = carController.get()) car->canControl = false;
    switchCameras(false);
}

void CarHelper::StartGetOf() {
    animBool("GetIn", false);
}

void CarHelper::DisableCar() {
    if (fc::CarController* car = carController.get()) car->setEnabled(false);
    setHeroColliderOn(true);
    setHeroKinematic(false);
    setCarKinematic(false);
    invoke("EnableBones", 2);
}

void CarHelper::EnableGetInCol() {
    setShown(getInCol, true);
}

// ---- parts -------------------------------------------------------------------------------

void CarHelper::SetDrivePhysics() {
    // The kit's wheels and the traffic's wheel models are shown in turn, one set at a time. com
    // and chasis are hidden here and in SetTrafficPhysics alike, so leaving the car does not bring
    // them back.
    setShown(kitWheelColliders, true);
    setShown(kitWheelModel, true);
    setShown(com, false);
    setShown(chasis, false);
    for (const ObjectRef& w : trafficWheelModels)
        setShown(w, false);
}

void CarHelper::SetTrafficPhysics() {
    setShown(kitWheelColliders, false);
    setShown(kitWheelModel, false);
    setShown(com, false);
    setShown(chasis, false);
    for (const ObjectRef& w : trafficWheelModels)
        setShown(w, true);
}

// A car once entered stays parked: its traffic parts are never switched back on.
void CarHelper::switchTraffic(bool on) {
    if (fc::TrafficCarDriver* d = trafficCar.get()) d->setEnabled(on);
    if (fc::TrafficCarAI* a = trafficAI.get()) a->setEnabled(on);
    // At most the first two bars are switched: in a list of four, the third and fourth keep their
    // state. A shorter list is fine.
    for (size_t i = 0; i < frontTyre.size() && i < 2; ++i)
        if (fc::TrafficAntiRollBar* bar = frontTyre[i].get()) bar->setEnabled(on);
}

void CarHelper::switchCameras(bool toCar) {
    // Without a switcher an empty control set is passed on.
    VehicalSwitcher* s = switcher.get();
    switchView(toCar, s ? s->carUI : ObjectRef());
}

// ---- delayed completions -----------------------------------------------------------------

void CarHelper::CompleteWithDelay() {
    // Runs 0.1 after the car touches "Complete"; the hub is looked up now, so a level without one
    // just skips the completion.
    if (EventManager* hub = EventManager::Instance()) hub->CompleteMission();
}

// ---- contacts and triggers ---------------------------------------------------------------

void CarHelper::onContactEnter(const fc::Contact& contact) {
    if (!contact.gameObject) return;
    // IDamageAble is not itself a component, so the components are tried one by one with a cast.
    // The first match takes the 20 and the loop ends, so an object with two such components is
    // hurt once per contact. No driver is required.
    for (const auto& c : contact.gameObject->components())
        if (auto* target = dynamic_cast<IDamageAble*>(c.get())) {
            target->DoDamge(kContactDamage);
            return;
        }
}

void CarHelper::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (o.compareTag("Props"))
        if (auto* prop = o.getComponent<DestructibleProp>()) prop->InstantiatePrefabWithoutForce();
    if (o.compareTag("Pedestrains"))
        if (auto* prop = o.getComponent<DestructibleProp>()) prop->InstantiatePrefab();
    // This depends on isMissionCar and not on who drives, so it stands before the player check
    // below.
    if (isMissionCar && o.compareTag("Finish"))
        missions::reportCompleted(missions::nearest(o), o, "nearest");
    // What follows reacts to the player's driving alone; a car still in traffic leaves checkpoints
    // and the end marker in place.
    if (!ifPlayerDriver) return;
    if (o.compareTag("CheckPoint")) o.setActive(false);
    // Matched by object name, not by tag. The marker is switched off before the delayed call is
    // queued, so driving over the spot again does not complete the level twice.
    if (o.name == "Complete") {
        if (RemoteControl* rc = levelsetup::remote()) rc->LogLevelCompleteSuccessful(0, 100.0f);
        o.setActive(false);
        invoke("CompleteWithDelay", 0.1f);
    }
}

void CarHelper::onTriggerStay(fc::Collider&) {}
void CarHelper::onTriggerExit(fc::Collider&) {}
