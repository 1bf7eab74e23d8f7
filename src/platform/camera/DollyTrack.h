#pragma once
// A path of waypoints (local to this object) that dolly rigs ride along.
#include "platform/core/Component.h"

#include <vector>

namespace fc {

// How a dolly rig measures its place on the path.
enum class PathUnits : int32_t { Waypoints = 0, Distance = 1, Normalized = 2 };

class DollyTrack : public Component {
    FC_COMPONENT(DollyTrack, Component)
public:
    std::vector<Vec3> waypoints;
    bool looped = false;

    // The end of the path in `units` (waypoint index of the end, length, or 1).
    float maxPosition(PathUnits units) const;
    // World point at `position`, clamped to the path (wrapped when looped).
    Vec3 evaluate(float position, PathUnits units) const;
    float length() const;
};

} // namespace fc
