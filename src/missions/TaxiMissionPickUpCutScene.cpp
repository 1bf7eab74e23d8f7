/*
 * Brings the taxi to rest at the stop and sends one waiting passenger to a rear door. Init works
 * through early returns: the handles are stored and the route line is hidden whatever the car is,
 * the car is stopped once it proves to be a taxi, and the passenger and both door points are
 * needed only after that.
 */
#include "missions/TaxiMissionPickUpCutScene.h"

#include "missions/Passenger.h"
#include "missions/TaxiBusStop.h"
#include "missions/TaxiHelper.h"
#include "missions/TaxiRouteStep.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarController.h"

void TaxiMissionPickUpCutScene::describe(fc::ClassBuilder<TaxiMissionPickUpCutScene>& c) {
    using T = TaxiMissionPickUpCutScene;
    c.field("taxiCar", &T::taxiCar);
    c.field("taxiStop", &T::taxiStop);
    c.field("Thelper", &T::Thelper);
}

void TaxiMissionPickUpCutScene::Init(fc::CarController* car, TaxiBusStop* stop) {
    taxiCar = car ? car->handleAs<fc::CarController>() : fc::Handle<fc::CarController>();
    taxiStop = stop ? stop->handleAs<TaxiBusStop>() : fc::Handle<TaxiBusStop>();
    TaxiHelper* taxi = TaxiHelper::of(car);
    Thelper = taxi ? taxi->handleAs<TaxiHelper>() : fc::Handle<TaxiHelper>();
    taxiroute::hide();
    if (!taxi) {
        fc::logError(gameObject().name + ": the car is no taxi; the passenger stays at the stop");
        return;
    }
    taxi->StopCar();
    Passenger* fare = stop ? stop->firstPassenger() : nullptr;
    fc::GameObject* right = taxi->taxiPointRight.get();
    fc::GameObject* left = taxi->taxiPointLeft.get();
    // An empty stop ends here without a message; only missing door points are logged. The car has
    // already been stopped.
    if (!fare || !right || !left) {
        if (!right || !left)
            fc::logError(taxi->gameObject().name + ": TaxiHelper door points are missing");
        return;
    }
    const fc::Vec3 at = fare->gameObject().transform().position();
    const float toRight = glm::distance(at, right->transform().position());
    const float toLeft = glm::distance(at, left->transform().position());
    // With 2 units to the right door and 3.5 to the left, the right one is taken.
    if (toRight <= toLeft)
        fare->SetTarget(right, false, true, taxi);
    else
        fare->SetTarget(left, true, false, taxi);
}
