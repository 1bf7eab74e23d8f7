#pragma once
// Sits on the real camera: shows the live rig (highest priority; among equals the one
// activated or prioritised last) by moving this object and holding the field of view that
// the renderer reads. A change of live rig blends over `defaultBlend` seconds, or over the
// time given to setNextBlend. Rigs update in the late hook or in the physics step
// (`updateMethod`), and the blend advances in either (`blendUpdateMethod`).
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

namespace fc {

enum class CameraUpdate : int32_t { LateFrame = 0, PhysicsStep = 1 };

class CameraBrain : public Component {
    FC_COMPONENT(CameraBrain, Component)
public:
    float defaultBlend = 2; // seconds; 0 cuts
    CameraUpdate updateMethod = CameraUpdate::LateFrame;
    CameraUpdate blendUpdateMethod = CameraUpdate::LateFrame;
    float fieldOfView = 60; // output

    // The next change of live rig blends over `seconds` (the timed camera switch).
    void setNextBlend(float seconds) { nextBlend_ = seconds; }
    // A cut to `rig`: a running blend into it ends now, or its coming switch does not blend.
    void cutTo(const VirtualCamera* rig);
    VirtualCamera* activeRig() const { return active_.get(); }
    bool isBlending() const { return blending_; }
    // 0..1 of the running blend; 1 when none runs.
    float blendProgress() const;
    const CameraState& output() const { return output_; }

    void onLateFrame() override;
    void onPhysicsStep() override;

private:
    void step(CameraUpdate method, float deltaTime);
    void updateRigs(float deltaTime);
    void compose();

    Handle<VirtualCamera> active_;
    Handle<VirtualCamera> from_; // empty: blend from the frozen `fromState_`
    CameraState fromState_;
    CameraState output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    float nextBlend_ = -1;
};

} // namespace fc
