#pragma once
// The taxi parked at the drop-off stop: the car is held and the passenger gets out and walks
// to the stop's first spot.
#include "platform/core/Component.h"

namespace fc {
class CarController;
}

class TaxiBusStop;
class TaxiHelper;

class TaxiMissionDropCutScene : public fc::Component {
    FC_COMPONENT(TaxiMissionDropCutScene, fc::Component)
public:
    fc::Handle<fc::CarController> taxiCar;
    fc::Handle<TaxiBusStop> taxiStop; // the drop-off stop
    fc::Handle<TaxiBusStop> pickStop;
    fc::Handle<TaxiHelper> Thelper;

    void Init(fc::CarController* car, TaxiBusStop* dropStop, TaxiBusStop* pick);
    void EndMission() {}
};
