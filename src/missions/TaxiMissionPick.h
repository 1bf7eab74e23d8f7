#pragma once
// A taxi mission's drive to the pick-up stop: its passengers appear and the route leads there.
#include "missions/TaxiRouteStep.h"

class TaxiMissionPick : public TaxiRouteStep {
    FC_COMPONENT(TaxiMissionPick, TaxiRouteStep)
public:
    void Init() { initStop(true, false); }
};
