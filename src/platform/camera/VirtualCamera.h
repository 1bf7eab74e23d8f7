#pragma once
// A camera rig: where a camera would stand and look, computed each brain update by a body
// stage (none, offset follow, framing, dolly track), an aim stage (none, look at, pan and
// tilt), a noise stage and the extensions on its object. The brain on the real camera
// shows the live rig of highest priority; among equal priorities the one activated or
// prioritised last.
#include "platform/camera/AxisState.h"
#include "platform/camera/CameraState.h"
#include "platform/camera/DollyTrack.h"
#include "platform/core/Component.h"

#include <string>

namespace fc {

// How a follow offset turns: with the target's heading ("target") or not at all ("world").
enum class FollowBinding { Target, World };
template <>
struct EnumNames<FollowBinding> {
    static constexpr const char* names[] = {"target", "world"};
};

// Keeps `offset` from the follow target: in the target's heading ("target") or in world axes.
struct FollowBody {
    Vec3 offset{0, 2, -5};
    FollowBinding bindingMode = FollowBinding::Target;
    float damping = 0; // seconds to close most of a gap; 0: rigid
    static void describe(RecordBuilder<FollowBody>& b);
};

// Stands `distance` behind the follow target along the current view direction.
struct FramingBody {
    float distance = 5;
    Vec3 trackedOffset{0};
    float damping = 0;
    static void describe(RecordBuilder<FramingBody>& b);
};

struct DollyBody {
    Handle<DollyTrack> path;
    float pathPosition = 0;
    PathUnits positionUnits = PathUnits::Waypoints;
    Vec3 pathOffset{0};
    static void describe(RecordBuilder<DollyBody>& b);
};

struct LookAtAim {
    Vec3 trackedOffset{0};
    float damping = 0;
    static void describe(RecordBuilder<LookAtAim>& b);
};

// Pan (heading) and tilt (pitch) in degrees.
struct PanTiltAim {
    AxisState horizontal;
    AxisState vertical{0, 0, 300, -70, 70, false, {}};
    static void describe(RecordBuilder<PanTiltAim>& b);
};

// Smooth pseudo-random shake; gains scale its size and speed (0 amplitude: still).
struct NoiseStage {
    float amplitudeGain = 0;
    float frequencyGain = 1;
    Vec3 positionAmplitude{0.05f, 0.05f, 0};
    Vec3 rotationAmplitude{1, 1, 0.5f}; // degrees
    float frequency = 1;                // cycles per second at gain 1
    static void describe(RecordBuilder<NoiseStage>& b);
};

// The body stage: where the camera stands. Scene files name it: "none", "follow", "framing",
// "dolly".
enum class CameraBody { None, Follow, Framing, Dolly };
// The aim stage: where it looks: "none", "lookAt", "panTilt".
enum class CameraAim { None, LookAt, PanTilt };

template <>
struct EnumNames<CameraBody> {
    static constexpr const char* names[] = {"none", "follow", "framing", "dolly"};
};
template <>
struct EnumNames<CameraAim> {
    static constexpr const char* names[] = {"none", "lookAt", "panTilt"};
};

class VirtualCamera : public Component {
    FC_COMPONENT(VirtualCamera, Component)
public:
    Handle<GameObject> follow;
    Handle<GameObject> lookAt;
    float fieldOfView = 60;
    CameraBody body = CameraBody::None;
    CameraAim aim = CameraAim::None;
    FollowBody followBody;
    FramingBody framing;
    DollyBody dolly;
    LookAtAim lookAtAim;
    PanTiltAim panTilt;
    NoiseStage noise;
    bool listenToImpulses = true;

    int32_t priority() const { return priority_; }
    // Also makes this rig the latest prioritised among equals.
    void setPriority(int32_t value);
    uint64_t activationStamp() const { return stamp_; }
    void setActivationStamp(uint64_t s) { stamp_ = s; }

    // The end of the dolly path in the dolly's units; 0 without a path.
    float dollyMaxPosition() const;

    // Runs the pipeline for `deltaTime` seconds (the brain calls it) and moves this object
    // to the raw pose.
    void updateState(float deltaTime);
    const CameraState& state() const { return state_; }
    // Forgets damping history, so the next update snaps into place.
    void resetHistory() { hasHistory_ = false; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Body and aim stages; the free-look rig replaces them with its orbits.
    virtual void bodyAndAim(CameraState& s, float deltaTime);
    void runExtensions(CameraStage stage, CameraState& s, float deltaTime);
    bool hasHistory_ = false;
    CameraState state_;

private:
    void applyNoise(CameraState& s, float deltaTime);
    int32_t priority_ = 10;
    uint64_t stamp_ = 0;
    double noiseTime_ = 0;
};

} // namespace fc
