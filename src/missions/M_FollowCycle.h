#pragma once
// Follow a ride at a distance: in range (15..33) the followed ride drives on; too close or
// too far, a warning with a countdown shows (it only informs). The scene completes the task.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace fc {
class CarController;
}

class M_FollowCycle : public M_Task {
    FC_COMPONENT(M_FollowCycle, M_Task)
public:
    float distance = 0;
    float calculateFarTime = 0;  // no reader
    float calculateNearTime = 0; // no reader
    fc::Handle<fc::GameObject> target;
    fc::Handle<fc::GameObject> hero;
    fc::Handle<fc::CarController> controls; // the followed ride's drive input
    fc::Handle<fc::GameObject> warnPlayer;
    fc::Handle<fc::Text> warnDescription;
    fc::Handle<fc::Text> warnCounting;
    bool isWarningStarted = false;
    float counter = 15;

    static constexpr float kNear = 15, kFar = 33, kTooNear = 18, kTooFar = 35;
    static constexpr float kDrive = 0.3f;

    void Init() override;
    void CompleteTask();

    void onFrame() override;
};
