#pragma once
// The story mission roots the gameplay screen activates, in the order of the story levels.
// Declared here so that level/ never includes missions/; `MissionManager` implements it.
#include <cstdint>

namespace fc {
class GameObject;
}

class MissionList {
public:
    // The mission root at the level's zero-based `index`; null (and an error line) when none.
    virtual fc::GameObject* GetMission(int32_t index) const = 0;

protected:
    ~MissionList() = default;
};
