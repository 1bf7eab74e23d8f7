#pragma once
// Drives a cut-scene camera along its dolly track: each physics step the rig's track
// position moves on by `animateVal` until the end of the path.
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

class DollyTrackAnimator : public fc::Component {
    FC_COMPONENT(DollyTrackAnimator, fc::Component)
public:
    fc::Handle<fc::VirtualCamera> rig; // the camera rig on this object
    float animateVal = 0.1f;

    void onStart() override;
    void onPhysicsStep() override;
};
