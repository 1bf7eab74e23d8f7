#pragma once
// A taxi mission's last step: the gameplay screen pays the job and starts the next one 7 s
// later.
#include "platform/core/Component.h"

class TaxiMissionEnd : public fc::Component {
    FC_COMPONENT(TaxiMissionEnd, fc::Component)
public:
    void Init();
    void EndMission() {}
};
