#pragma once
// What a camera rig produces each update: a raw pose from its body and aim stages, plus the
// corrections that noise and impulses add on top.
#include "platform/math/Math.h"

namespace fc {

// The steps of a rig's pipeline, after each of which extensions may adjust the result.
enum class CameraStage { Body, Aim, Noise, Finalize };

struct CameraState {
    Vec3 rawPosition{0};
    Quat rawOrientation{1, 0, 0, 0};
    Vec3 positionCorrection{0};
    Quat orientationCorrection{1, 0, 0, 0};
    float fieldOfView = 60;

    Vec3 finalPosition() const { return rawPosition + positionCorrection; }
    Quat finalOrientation() const { return rawOrientation * orientationCorrection; }
};

// The pose `t` (0..1) of the way from `a` to `b`, corrections folded in.
inline CameraState blendStates(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.rawPosition = glm::mix(a.finalPosition(), b.finalPosition(), t);
    s.rawOrientation = glm::slerp(a.finalOrientation(), b.finalOrientation(), t);
    s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return s;
}

} // namespace fc
