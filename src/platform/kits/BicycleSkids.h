#pragma once
// Skid marks: while the rider brakes at speed, a dark line is laid on the ground under the
// rear wheel; a new skid starts a new line, and a line keeps at most `maxPoints` points.
#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>

namespace fc {

class BicycleRider;
class LineRenderer;
class WheelCollider;

class BicycleSkids : public Component {
    FC_COMPONENT(BicycleSkids, fc::Component)
public:
    Handle<BicycleRider> rider;
    Handle<WheelCollider> rearWheel;
    Handle<LineRenderer> marks; // world-space line, its points laid here
    float skidAbove = 2.5f;     // metres a second
    float spacing = 0.25f;      // metres between points
    int32_t maxPoints = 64;
    bool skidding = false;

    void onFrame() override;
};

} // namespace fc
