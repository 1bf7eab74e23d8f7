/*
 * Drives a police car after the player until it halts for good beside a hero who is not driving.
 * onFrame reports the hero's status to the wanted system, and FeedInputs reads it back to decide
 * between chasing and stopping. Setting carIsStoped shuts off both the frame and the physics work
 * of the base class. From there timers take over: the officers begin to get out after 1 s and call
 * RequestAi 1.25 s later, about 2.25 s after the stop.
 */
#include "police/PoliceCarAiController.h"

#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/TrafficSpawner.h"
#include "police/CarSittingPoliceMan.h"

void PoliceCarAiController::describe(fc::ClassBuilder<PoliceCarAiController>& c) {
    using T = PoliceCarAiController;
    c.field("distance", &T::distance);
    c.field("DistanceToStop", &T::DistanceToStop);
    c.field("allPoliceMans", &T::allPoliceMans);
    c.field("allDoorAnim", &T::allDoorAnim);
    c.field("allEndPos", &T::allEndPos);
    c.field("carIsStoped", &T::carIsStoped);
    c.field("policeManAi", &T::policeManAi);
    c.field("policeSystem", &T::policeSystem);
    c.op("GetPoliceManOut", &T::GetPoliceManOut);
}

HeroStatus PoliceCarAiController::HeroNow() {
    const GamePlayUI* screen = GamePlayUI::Instance();
    const auto* hero =
        screen ? dynamic_cast<const ThirdPersonController*>(screen->heroScript.get()) : nullptr;
    // With no hero to ask, the answer is Grounded, which lets the car stop near its target.
    if (!hero) return HeroStatus::Grounded;
    if (hero->isInVehical) return HeroStatus::Driving;
    return hero->IsClimbing ? HeroStatus::Climbing : HeroStatus::Grounded;
}

void PoliceCarAiController::onStart() {
    CarAiController::onStart();
    SetAiMode(fc::CarAiMode::ChaseTarget);
    // The wanted system puts the car down with no rotation; it sets off along the lane under
    // it that runs toward the hero, not across or against the road.
    if (fc::GameObject* player = engine().findWithTag("Player"))
        AlignToRoad(player->transform().position());
    // Comes after the alignment, so the radius is measured from where the car then stands.
    ClearSpawnSpot();
    if (!policeSystem)
        if (PoliceWantedSystem* s = engine().findFirst<PoliceWantedSystem>())
            policeSystem = s->handleAs<PoliceWantedSystem>();
}

void PoliceCarAiController::ClearSpawnSpot() {
    // A traffic car on the lane where this one appears (out of view, 90 m or more from the
    // hero) goes back to its pool rather than lock wheels with it.
    auto* traffic = engine().findFirst<fc::TrafficSpawner>();
    if (!traffic) return;
    const fc::Vec3 here = transform().position();
    // Counts down so that the indices still to visit stay valid if recycle takes the car out of
    // the list.
    for (size_t i = traffic->cars.size(); i-- > 0;)
        if (fc::GameObject* o = traffic->cars[i].get();
            o && o->activeInHierarchy() &&
            glm::distance(o->transform().position(), here) < kClearRadius)
            traffic->recycle(*o);
}

void PoliceCarAiController::onFrame() {
    if (carIsStoped) return;
    CarAiController::onFrame();
    if (PoliceWantedSystem* s = policeSystem.get()) s->currentHeroStatus = HeroNow();
}

void PoliceCarAiController::onPhysicsStep() {
    // Retried each step while there is no target, so a player who appears late is still chased.
    if (!chaseTarget)
        if (fc::GameObject* player = engine().findWithTag("Player")) SetChaseTarget(player);
    if (!carIsStoped) CarAiController::onPhysicsStep();
}

void PoliceCarAiController::FeedInputs() {
    if (fc::GameObject* target = chaseTarget.get()) {
        distance = glm::distance(transform().position(), target->transform().position());
        const PoliceWantedSystem* s = policeSystem.get();
        const HeroStatus status = s ? s->currentHeroStatus : HeroNow();
        // Strictly closer: with the default of 10 the car stops at 9.9 but not at 10. A climbing
        // hero counts as on foot.
        if (status != HeroStatus::Driving && distance < DistanceToStop) {
            steering = 0;
            throttle = 0;
            brake = 1;
            backingOff = false;
            EngineOff();
            // Also keeps the exit from being scheduled twice, since onPhysicsStep no longer runs
            // the base step.
            carIsStoped = true;
            invoke("GetPoliceManOut", kGetOutDelay);
        }
    }
    // Runs on the stopping step too, handing over the full brake set above.
    HandInputsToCar();
}

void PoliceCarAiController::GetPoliceManOut() {
    for (const auto& h : allPoliceMans)
        if (CarSittingPoliceMan* officer = h.get()) officer->StartGettingOut();
}

// Each early return leaves the seated officer in place, so a failed swap loses nobody.
void PoliceCarAiController::RequestAi(const fc::Vec3& /*position*/, CarSittingPoliceMan* sender) {
    if (!sender) return;
    if (!policeManAi) {
        fc::logError("PoliceCarAiController on " + gameObject().name +
                     ": policeManAi is not set, the officer stays in the car");
        return;
    }
    const fc::Transform& seat = sender->transform();
    fc::GameObject* officer = engine().instantiate(policeManAi, seat.position(), seat.rotation());
    if (!officer) return;
    if (PoliceWantedSystem* s = policeSystem.get())
        s->currentPoliceMan.push_back(officer->handle());
    // Last, because seat refers to the sender's own transform.
    engine().destroy(&sender->gameObject());
}
