#pragma once
// Reachable points around the hero for the police: a random point within Outrange of the
// hero, sampled onto the navigation mesh's navigationLayer areas, below 5 m of height,
// farther than Inrange from this object and more than 10 m from every police car. After 30
// misses it settles for the hero's own position on the mesh (logged).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "police/PoliceWantedSystem.h"

#include <cstdint>

class RandomPoints : public fc::Component {
    FC_COMPONENT(RandomPoints, fc::Component)
public:
    float Inrange = 10;
    float Outrange = 20;
    int32_t createNumberOfPoints = 10; // not read
    fc::Handle<PoliceWantedSystem> policeSystem;
    int32_t navigationLayer = 3; // area mask of the navigation mesh

    static constexpr int kMaxTries = 30;
    static constexpr float kSampleDistance = 5;
    static constexpr float kMaxHeight = 5;
    static constexpr float kCarClearance = 10;

    fc::Vec3 FindPoint(const fc::Vec3& heroPos);
    // A mesh point near a random point within `range` of `center`; false when none passes.
    bool RandomPoint(const fc::Vec3& center, float range, fc::Vec3& result);
    // Every current police car is more than 10 m from `point`.
    bool ValidatePoint(const fc::Vec3& point) const;
};
