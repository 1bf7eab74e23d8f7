#pragma once
// Catch a rider: within 35 all is well; beyond, a warning with a countdown shows (it only
// informs). The scene completes the task.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class M_StopMotorBike : public M_Task {
    FC_COMPONENT(M_StopMotorBike, M_Task)
public:
    float distance = 0;
    float calculateFarTime = 0;  // no reader
    float calculateNearTime = 0; // no reader
    fc::Handle<fc::GameObject> target;
    fc::Handle<fc::GameObject> hero;
    fc::Handle<fc::GameObject> warnPlayer;
    fc::Handle<fc::Text> warnDescription;
    fc::Handle<fc::Text> warnCounting;
    bool isWarningStarted = false;
    float counter = 15;

    static constexpr float kRange = 35;

    void Init() override;
    void CompleteTask();

    void onFrame() override;
};
