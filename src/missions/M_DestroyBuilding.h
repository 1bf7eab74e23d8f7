#pragma once
// A building to wreck: completed by touch or by whatever sees it fall.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

class M_DestroyBuilding : public M_Task {
    FC_COMPONENT(M_DestroyBuilding, M_Task)
public:
    fc::Handle<fc::GameObject> targetPoint; // no reader

    void Init() override {}
};
