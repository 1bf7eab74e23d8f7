#pragma once
// The list of story mission roots in the order of the story levels (index = the chosen
// level's zero-based index). Each root carries its mission script and its task objects.
#include "level/MissionList.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

class MissionManager : public fc::Component, public MissionList {
    FC_COMPONENT(MissionManager, fc::Component)
public:
    std::vector<fc::Handle<fc::GameObject>> Missions;

    // The mission root at `index`; null (and an error line) when there is none.
    fc::GameObject* GetMission(int32_t index) const override;
};
