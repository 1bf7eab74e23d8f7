#pragma once
// A mission's opening task: puts the hero at the start pose (or in the plane for a plane
// start) and at once reports completion to the script on its parent, so the chain moves on.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

#include <string>

class M_MissionStart : public M_Task {
    FC_COMPONENT(M_MissionStart, M_Task)
public:
    fc::Handle<fc::GameObject> startPoint; // the hero's start pose
    std::string missionTitle;              // no reader
    bool isAirplaneStart = false;          // the hero opens in the plane

    static constexpr int32_t kPlaneStartPoints = 12; // the plane's start is one of these

    void Init() override;
    void CompleteTask();
    void ShowTask() {}

private:
    void seatHeroInPlane();
    void placeHeroAtStart();
};
