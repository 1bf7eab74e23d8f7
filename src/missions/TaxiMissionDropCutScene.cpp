/*
 * Starts the drop-off once the taxi has parked. Init stores handles to the car, its taxi helper
 * and both stops, hides the route, holds the car and then sends the passenger to the drop-off
 * stop's spot 0.
 */
#include "missions/TaxiMissionDropCutScene.h"

#include "missions/Passenger.h"
#include "missions/TaxiBusStop.h"
#include "missions/TaxiHelper.h"
#include "missions/TaxiRouteStep.h"
#include "platform/kits/CarController.h"

void TaxiMissionDropCutScene::describe(fc::ClassBuilder<TaxiMissionDropCutScene>& c) {
    using T = TaxiMissionDropCutScene;
    c.field("taxiCar", &T::taxiCar);
    c.field("taxiStop", &T::taxiStop);
    c.field("pickStop", &T::pickStop);
    c.field("Thelper", &T::Thelper);
}

void TaxiMissionDropCutScene::Init(fc::CarController* car, TaxiBusStop* dropStop,
                                   TaxiBusStop* pick) {
    taxiCar = car ? car->handleAs<fc::CarController>() : fc::Handle<fc::CarController>();
    taxiStop = dropStop ? dropStop->handleAs<TaxiBusStop>() : fc::Handle<TaxiBusStop>();
    pickStop = pick ? pick->handleAs<TaxiBusStop>() : fc::Handle<TaxiBusStop>();
    TaxiHelper* taxi = TaxiHelper::of(car);
    Thelper = taxi ? taxi->handleAs<TaxiHelper>() : fc::Handle<TaxiHelper>();
    taxiroute::hide();
    // Comes before the passenger is sent out, so the car is already held still; StopCar itself
    // schedules the release 6 s later.
    if (taxi) taxi->StopCar();
    // Asks the pick-up stop, whose list holds the fare that boarded there.
    Passenger* fare = pick ? pick->firstPassenger() : nullptr;
    fc::GameObject* spot = dropStop ? dropStop->spot(0) : nullptr;
    if (fare && spot) fare->LeaveCarPassanger(spot);
}
