#pragma once
// A taxi mission's first step: reports to its mission at once, so the drive to the pick-up
// stop begins in the same call.
#include "platform/core/Component.h"

class TaxiMissionStart : public fc::Component {
    FC_COMPONENT(TaxiMissionStart, fc::Component)
public:
    void Init();
    void EndMission() {}
};
