#pragma once
// Board the tank: completed by touch or by the vehicle entry.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

class M_GetOnTank : public M_Task {
    FC_COMPONENT(M_GetOnTank, M_Task)
public:
    fc::Handle<fc::GameObject> point; // no reader

    void Init() override {}
};
