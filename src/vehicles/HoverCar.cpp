/*
 * Turns contacts with the kidnapper car into losses on its health bar and stops the car when the
 * bar is empty. onContactEnter() filters by object name and calls Ram(), which is also exposed as
 * an operation; Ram() lowers the bar and calls bust() at zero. The bar's fill is the only health
 * value kept here, so anything else that writes it changes how many rams are needed.
 */
#include "vehicles/HoverCar.h"

#include "combat/WayPointsMovement.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Image.h"

#include <algorithm>

void HoverCar::describe(fc::ClassBuilder<HoverCar>& c) {
    using T = HoverCar;
    c.field("KidnapperCarHealth", &T::KidnapperCarHealth);
    c.field("Smoke", &T::Smoke);
    c.field("KidnapperCar", &T::KidnapperCar);
    c.field("PlayerGetInCarPosition", &T::PlayerGetInCarPosition);
    c.field("PlayerDrivingPositionOnCar", &T::PlayerDrivingPositionOnCar);
    c.field("snowBeam", &T::snowBeam);
    c.field("HoverCarAnimator", &T::HoverCarAnimator);
    c.field("hoverBody", &T::hoverBody);
    c.field("carDoorIndicator", &T::carDoorIndicator);
    c.field("hovericon", &T::hovericon);
    c.op("Ram", &T::Ram);
}

void HoverCar::onContactEnter(const fc::Contact& contact) {
    if (contact.gameObject && contact.gameObject->name == "KidnapperCar") Ram();
}

void HoverCar::Ram() {
    fc::Image* bar = KidnapperCarHealth.get();
    if (!bar) {
        fc::logError(gameObject().name +
                     ": HoverCar.KidnapperCarHealth is missing; the ram is skipped");
        return;
    }
    // The clamp makes the last ram land on exactly 0, which the equality test below relies on.
    // From a full bar the fill goes 0.8, 0.6, 0.4; 0.6 is not below the limit, so smoke starts
    // with the third ram.
    if (bar->fillAmount > 0) bar->fillAmount = std::clamp(bar->fillAmount - kRamDamage, 0.0f, 1.0f);
    if (bar->fillAmount < kSmokeBelow)
        if (fc::GameObject* smoke = Smoke.get()) smoke->setActive(true);
    // Exactly 0: five rams leave a sliver in single precision, so the sixth one stops it.
    if (bar->fillAmount == 0) bust();
}

// The car object itself stays active: its mover, sound, boosters and route are switched off one by
// one, and a missing one is passed over.
void HoverCar::bust() {
    fc::GameObject* car = KidnapperCar.get();
    if (!car) {
        fc::logError(gameObject().name + ": HoverCar.KidnapperCar is missing; nothing to stop");
        return;
    }
    if (auto* body = car->getComponent<fc::CharacterController>()) body->setEnabled(false);
    if (auto* sound = car->getComponent<fc::AudioSource>()) sound->setEnabled(false);
    if (auto* route = car->getComponent<WayPointsMovement>()) {
        if (fc::GameObject* boosters = route->Boosters.get()) boosters->setActive(false);
        route->setEnabled(false);
    }
    fc::logInfo("Busted");
}
