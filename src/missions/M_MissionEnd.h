#pragma once
// A mission's closing step: `timeToComplete` seconds after Init the level is complete (the
// hub's CompleteMission, which leads to the level-complete panel).
#include "platform/core/Component.h"

class M_MissionEnd : public fc::Component {
    FC_COMPONENT(M_MissionEnd, fc::Component)
public:
    float timeToComplete = 1; // seconds

    void Init();
    void CompleteMission();
};
