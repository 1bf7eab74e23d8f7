#pragma once
// Reach a point: the task shows its checkpoint (moved first when asked); the hero touching
// that checkpoint, which lies under the mission root, completes the step. The tank and
// helicopter drives are the same task under the designer's names.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

#include <string>

class M_GoToPoint : public M_Task {
    FC_COMPONENT(M_GoToPoint, M_Task)
public:
    fc::Handle<fc::GameObject> point;         // no reader
    fc::Handle<fc::GameObject> line_Renderer; // no reader
    bool moveCheckPoint = false;
    fc::Handle<fc::GameObject> checkPointPos;
    fc::Handle<fc::GameObject> checkPoint;
    std::string taskTitle;

    static constexpr float kShowDelay = 1;

    void Init() override;
    void ShowTask();
};
