#pragma once
// Shake off the police: the scene completes the task.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

class M_Evade_Police : public M_Task {
    FC_COMPONENT(M_Evade_Police, M_Task)
public:
    fc::Handle<fc::GameObject> policeCar; // no reader
    float distance = 0;
    float calculateFarTime = 0;  // no reader
    float calculateNearTime = 0; // no reader

    void Init() override { taskStarted = true; }
    void CompleteTask();
};
