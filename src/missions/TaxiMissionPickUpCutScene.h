#pragma once
// The taxi parked at the pick-up stop: the car is held, the stop's first passenger walks to
// the nearer rear door (the right one on a tie) and gets in.
#include "platform/core/Component.h"

namespace fc {
class CarController;
}

class TaxiBusStop;
class TaxiHelper;

class TaxiMissionPickUpCutScene : public fc::Component {
    FC_COMPONENT(TaxiMissionPickUpCutScene, fc::Component)
public:
    fc::Handle<fc::CarController> taxiCar;
    fc::Handle<TaxiBusStop> taxiStop;
    fc::Handle<TaxiHelper> Thelper;

    void Init(fc::CarController* car, TaxiBusStop* stop);
    void EndMission() {}
};
