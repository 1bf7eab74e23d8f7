#pragma once
// A component on a rig's object that adjusts the rig's result after each pipeline stage
// (a height lock, a collision push, a zoom). Derive and override postPipelineStage.
#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"

namespace fc {

class VirtualCamera;

class CameraExtension : public Component {
    FC_COMPONENT(CameraExtension, Component)
public:
    virtual void postPipelineStage(VirtualCamera& rig, CameraStage stage, CameraState& state,
                                   float deltaTime) = 0;
};

} // namespace fc
