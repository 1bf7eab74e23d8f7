/*
 * Takes a motorbike out of the traffic for the hero to ride and leaves it parked afterwards.
 * GetInCar and GetOutCar do part of the work at once and queue the rest with invoke, so each
 * sequence is spread over delayed calls that share the hero and bike handles. Entry ends in
 * EnableCar and then EnableIsKinematic; exit goes through DisableCar, which undoes their changes
 * to the hero's body. The traffic driver and AI are switched off on entry, and no step here
 * switches them on again.
 */
#include "vehicles/BikeHelper.h"

#include "hero/ThirdPersonController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficCarDriver.h"
#include "platform/physics/Collider.h"
#include "platform/ui/TouchControls.h"
#include "vehicles/Vehicle.h"

void BikeHelper::describe(fc::ClassBuilder<BikeHelper>& c) {
    using T = BikeHelper;
    c.field("bike", &T::bike);
    c.field("trafficRider", &T::trafficRider);
    c.field("trafficAI", &T::trafficAI);
    c.field("frontTyre", &T::frontTyre);
    c.field("bikeAnim", &T::bikeAnim);
    c.field("carPhyics", &T::carPhyics);
    c.field("aiPhysics", &T::aiPhysics);
    c.field("aiCollider", &T::aiCollider);
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
    c.op("GetInCar", &T::GetInCar);
    c.op("GetOutCar", &T::GetOutCar);
    c.op("EnableCar", &T::EnableCar);
    c.op("EnableIsKinematic", &T::EnableIsKinematic);
    c.op("DisableCar", &T::DisableCar);
    c.op("StartGetOf", &T::StartGetOf);
}

void BikeHelper::onStart() {
    SeatHelper::onStart();
    if (!bike)
        if (auto* v = gameObject().getComponent<Vehicle>()) bike = v->handleAs<Vehicle>();
    if (!trafficRider)
        if (auto* d = gameObject().getComponent<fc::TrafficCarDriver>())
            trafficRider = d->handleAs<fc::TrafficCarDriver>();
    if (!trafficAI)
        if (auto* a = gameObject().getComponent<fc::TrafficCarAI>())
            trafficAI = a->handleAs<fc::TrafficCarAI>();
    // This copy reads trafficRider, so it comes after the lookup above. A list that is already
    // filled is kept.
    if (frontTyre.empty())
        if (fc::TrafficCarDriver* d = trafficRider.get()) frontTyre = d->antiRollBars;
}

void BikeHelper::GetInCar() {
    ThirdPersonController* hero = controller.get();
    if (!hero) {
        fc::logError(gameObject().name + ": BikeHelper has no hero; the entry is skipped");
        return;
    }
    hero->gameObject().sendMessage("LoseAllWeapon");
    hero->isInVehical = true;
    hero->CancelRope();
    seatHero();
    // From here until EnableCar the bike is kinematic, so forces do not push it while the hero
    // glides onto it.
    setCarKinematic(true);
    if (fc::TrafficCarDriver* d = trafficRider.get()) d->setEnabled(false);
    if (fc::TrafficCarAI* a = trafficAI.get()) a->setEnabled(false);
    if (Vehicle* v = bike.get()) v->setEnabled(true);
    if (fc::Animator* a = bikeAnim.get()) a->setEnabled(false);
    if (fc::Collider* c = aiCollider.get()) c->setEnabled(false);
    // The engine (its sound) runs while the hero rides.
    if (fc::GameObject* engineObj = carPhyics.get()) engineObj->setActive(true);
    animFloat("VehicleType", 6);
    animBool("GetIn", true);
    // The glide runs from 0.4 to 1.1 and EnableCar follows at 1.5, with the glide over. EnableCar
    // adds 0.2 more, so EnableIsKinematic runs at 1.7.
    invoke("StartLerping", 0.4f);
    invoke("StopLerping", 1.1f);
    invoke("EnableCar", 1.5f);
}

void BikeHelper::EnableCar() {
    ThirdPersonController* hero = controller.get();
    Vehicle* v = bike.get();
    // Hero and bike are fetched and checked again, since either handle may have emptied during the
    // delay.
    if (hero) {
        if (v) hero->VehicleInArea = v->handleAs<VehicleSeat>();
        hero->IsDriving = true;
        hero->isInVehical = true;
    }
    if (v) {
        v->setEnabled(true);
        v->IsOn = true;
    }
    invoke("EnableIsKinematic", 0.2f);
    setHeroColliderOn(false);
    setBonesOn(false);
    setCarKinematic(false);
}

void BikeHelper::EnableIsKinematic() {
    setHeroKinematic(true);
}

void BikeHelper::GetOutCar() {
    ThirdPersonController* hero = controller.get();
    if (!hero) return;
    if (fc::GameObject* entry = getInObj.get()) entry->setActive(true);
    setCarKinematic(true);
    hero->VehicleInArea.reset();
    hero->isInVehical = false;
    hero->IsDriving = false;
    if (Vehicle* v = bike.get()) v->IsOn = false;
    if (fc::GameObject* engineObj = carPhyics.get()) engineObj->setActive(false);
    unseatHero();
    // Touch sticks and pedals held on the way out must not drive the hero off.
    fc::Input& in = engine().input();
    in.setAxis("MoveVertical", 0, fc::TouchStick::kInputSource);
    in.setAxis("MoveHorizontal", 0, fc::TouchStick::kInputSource);
    // StartGetOf drops the animation flag at 0.2, the glide off the bike runs from 1 to 1.7, and
    // DisableCar falls inside it at 1.6.
    invoke("StartGetOf", 0.2f);
    invoke("StartLerping", 1);
    invoke("DisableCar", 1.6f);
    invoke("StopLerping", 1.7f);
}

void BikeHelper::StartGetOf() {
    animBool("GetIn", false);
}

void BikeHelper::DisableCar() {
    setHeroColliderOn(true);
    // The bones follow 2 after this call, that is 3.6 after GetOutCar, while the collider is back
    // at once.
    invoke("EnableBones", 2);
    setCarKinematic(false);
    setHeroKinematic(false);
}
