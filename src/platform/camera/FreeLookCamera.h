#pragma once
// A rig that orbits its follow target on three rings (top, middle, bottom). The X axis is
// the heading in degrees around the target; the Y axis (0 bottom .. 1 top) slides between
// the rings. It looks at its look-at target, or the follow target.
#include "platform/camera/VirtualCamera.h"

namespace fc {

struct Orbit {
    float height = 2.5f;
    float radius = 3;
    static void describe(RecordBuilder<Orbit>& b);
};

class FreeLookCamera : public VirtualCamera {
    FC_COMPONENT(FreeLookCamera, VirtualCamera)
public:
    AxisState xAxis;
    AxisState yAxis{0.5f, 0, 2, 0, 1, false, {}};
    Orbit topRig{4.5f, 1.75f};
    Orbit middleRig{2.5f, 3};
    Orbit bottomRig{0.4f, 1.3f};

    // The camera's offset from the follow target for the current axis values.
    Vec3 orbitOffset() const;

protected:
    void bodyAndAim(CameraState& s, float deltaTime) override;
};

} // namespace fc
