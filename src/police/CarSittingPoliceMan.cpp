/*
 * Plays a seated officer's exit in two timed steps. StartGettingOut swings the door and triggers
 * the animation, then schedules StartRealAi, which asks the car to swap this officer for one on
 * foot. doorToOpen picks the door, the end point and the side.
 */
#include "police/CarSittingPoliceMan.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "police/PoliceCarAiController.h"

#include <string>

void CarSittingPoliceMan::describe(fc::ClassBuilder<CarSittingPoliceMan>& c) {
    c.field("policeAnim", &CarSittingPoliceMan::policeAnim);
    c.field("doorToOpen", &CarSittingPoliceMan::doorToOpen);
    c.field("car", &CarSittingPoliceMan::car);
    c.op("StartGettingOut", &CarSittingPoliceMan::StartGettingOut);
    c.op("StartRealAi", &CarSittingPoliceMan::StartRealAi);
}

// Only unset handles are filled in: the animator is sought downwards, the car upwards in the
// hierarchy.
void CarSittingPoliceMan::onStart() {
    if (!policeAnim)
        if (fc::Animator* a = gameObject().getComponentInChildren<fc::Animator>())
            policeAnim = a->handleAs<fc::Animator>();
    if (!car)
        if (auto* c = gameObject().getComponentInParent<PoliceCarAiController>())
            car = c->handleAs<PoliceCarAiController>();
}

fc::GameObject* CarSittingPoliceMan::doorPart(bool endPoint) const {
    const PoliceCarAiController* c = car.get();
    if (!c) {
        fc::logError("CarSittingPoliceMan on " + gameObject().name + ": no police car");
        return nullptr;
    }
    const auto& list = endPoint ? c->allEndPos : c->allDoorAnim;
    fc::GameObject* part = doorToOpen >= 0 && static_cast<size_t>(doorToOpen) < list.size()
                               ? list[static_cast<size_t>(doorToOpen)].get()
                               : nullptr;
    if (!part)
        fc::logError("CarSittingPoliceMan on " + gameObject().name + ": the car has no " +
                     (endPoint ? "allEndPos" : "allDoorAnim") + "[" + std::to_string(doorToOpen) +
                     "]");
    return part;
}

void CarSittingPoliceMan::StartGettingOut() {
    // Comparing with 0 makes negative odd values count as right too, as -1 % 2 is -1. Door 1 turns
    // by -75 degrees, door 2 by +75.
    const bool right = doorToOpen % 2 != 0;
    if (fc::GameObject* door = doorPart(false))
        engine().service<fc::Tweens>().rotateLocal(
            door->transform(), {0, right ? -kDoorAngle : kDoorAngle, 0}, kDoorTime);
    // A missing door skips only the swing; the exit and the timer still run.
    if (fc::Animator* a = policeAnim.get()) a->setTrigger(right ? "ExitRight" : "ExitLeft");
    invoke("StartRealAi", kRealAiDelay);
}

void CarSittingPoliceMan::StartRealAi() {
    PoliceCarAiController* c = car.get();
    if (!c) return;
    fc::GameObject* end = doorPart(true);
    // If the swap succeeds, the car destroys this object, so nothing should follow this call.
    c->RequestAi(end ? end->transform().position() : transform().position(), this);
}
