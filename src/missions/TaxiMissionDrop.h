#pragma once
// A taxi mission's drive to the drop-off stop, the passenger aboard.
#include "missions/TaxiRouteStep.h"

class TaxiMissionDrop : public TaxiRouteStep {
    FC_COMPONENT(TaxiMissionDrop, TaxiRouteStep)
public:
    void Init() { initStop(false, true); }
};
