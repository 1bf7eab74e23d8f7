#pragma once
// Pins a rig's camera to a fixed height at the end of its pipeline (x and z untouched).
//
// Scene: an extension component on a VirtualCamera's object.
#include "platform/camera/CameraExtension.h"

class CustomLockCameraY : public fc::CameraExtension {
    FC_COMPONENT(CustomLockCameraY, fc::CameraExtension)
public:
    float m_YPosition = 10;

    void postPipelineStage(fc::VirtualCamera& rig, fc::CameraStage stage, fc::CameraState& state,
                           float deltaTime) override;
};
