#pragma once
// Get away from a place: completes the first time this task's object is farther than
// `radius` from `center` (the task object rides with the hero or its vehicle).
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

class M_EvadeArea : public M_Task {
    FC_COMPONENT(M_EvadeArea, M_Task)
public:
    fc::Handle<fc::GameObject> center;
    float radius = 400;
    float currentDistance = 0;
    bool areaIsEvaded = false;

    void Init() override { taskStarted = true; }

    void onFrame() override;
};
