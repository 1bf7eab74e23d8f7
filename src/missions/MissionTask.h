#pragma once
// A level's own task helper: steps through its shooting targets one at a time and counts the
// vans of a blast cut scene (both scene-bound).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

class MissionTask : public fc::Component {
    FC_COMPONENT(MissionTask, fc::Component)
public:
    fc::Handle<fc::GameObject> navigationTarget;
    bool isShootingTask = false;
    std::vector<fc::Handle<fc::GameObject>> shootingTasks;
    int32_t taskCounter = 0;
    bool resetPos = false;
    fc::Handle<fc::GameObject> newPos;
    bool vanFreezTask = false;
    std::vector<fc::Handle<fc::GameObject>> vans;
    int32_t currentVanIndex = 0;
    fc::Handle<fc::GameObject> completeObj;

    void UpdateTask();
    void UpdateVans();

    void onStart() override;
};
