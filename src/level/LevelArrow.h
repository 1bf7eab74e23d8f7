#pragma once
// What level set-up asks of the 3D arrow that points at the level's next target. Declared
// here so that level/ never includes missions/; `ArrowFollowTarget` implements it.
#include "platform/core/Handle.h"

namespace fc {
class GameObject;
}

class LevelArrow {
public:
    // Counts the current level's arrow targets and starts from the first.
    virtual void SetTotalTargets() = 0;
    // Shows and aims at the next arrow target.
    virtual void UpdateArrowTarget() = 0;
    // What the arrow rides on (the hero, or the vehicle it drives).
    virtual void FollowObject(const fc::Handle<fc::GameObject>& carrier) = 0;
    // A single target to point at (the tutorial's lessons).
    virtual void PointAt(const fc::Handle<fc::GameObject>& target) = 0;

protected:
    ~LevelArrow() = default;
};
