#pragma once
// The 3D arrow over the hero that points at the level's next target: it steps through the
// level's arrow targets, turns towards the current one each frame, and in the tutorial's
// parking lesson hovers above the object it follows.
#include "level/LevelArrow.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>

class ArrowFollowTarget : public fc::Component, public LevelArrow {
    FC_COMPONENT(ArrowFollowTarget, fc::Component)
public:
    fc::Handle<fc::GameObject> Target;           // its transform
    fc::Handle<fc::GameObject> PositionToFollow; // what the arrow rides on
    int32_t TargetIndex = 0;
    int32_t TotalTargets = 0;
    bool CanLookAtPlayer = false; // the arrow turns towards Target

    static constexpr float kHoverHigh = 3.8f; // above the followed object in the parking lesson
    static constexpr float kHoverLow = 3.2f;  // ... when that object is lower than 3
    static constexpr float kLowFollowHeight = 3;

    static ArrowFollowTarget* Instance() { return instance_.get(); }

    // TargetIndex = 0; TotalTargets = the current level's arrow-target count.
    void SetTotalTargets() override;
    // Shows and aims at the next arrow target; past the last one it keeps the last.
    void UpdateArrowTarget() override;
    void FollowObject(const fc::Handle<fc::GameObject>& carrier) override {
        PositionToFollow = carrier;
    }
    void PointAt(const fc::Handle<fc::GameObject>& target) override { Target = target; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    static fc::Handle<ArrowFollowTarget> instance_;
};
