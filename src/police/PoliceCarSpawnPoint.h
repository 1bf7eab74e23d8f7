#pragma once
// Where a police car appears. The scene hangs the points under the traffic spawner, which
// follows the view, at their place on a ring around it; each frame a point that drifted more
// than a few metres from its place on the ring snaps onto the nearest lane point and faces
// along that lane, so a car copied there starts on a road near the hero.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

class PoliceCarSpawnPoint : public fc::Component {
    FC_COMPONENT(PoliceCarSpawnPoint, fc::Component)
public:
    bool isReadyTouse = false;

    static constexpr float kResnapDistance = 4; // metres the ring place moves before a re-snap

    // Clears isReadyTouse after `time` seconds.
    void ResetPoint(float time);
    void ResetP() { isReadyTouse = false; }
    // Moves onto the lane point nearest the point's place on the ring (no lanes: the place).
    void SnapToLane();

    void onCreate() override;
    void onLateFrame() override;

private:
    fc::Vec3 ringPlace() const;

    fc::Vec3 ringOffset_{0}; // from the parent, in world axes (the scene's local position)
    fc::Vec3 snappedFrom_{1e30f};
};
