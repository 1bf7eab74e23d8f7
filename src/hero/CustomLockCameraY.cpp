/*
 * Overwrites the camera's raw height in the Finalize stage, so heights set by earlier stages have
 * no effect.
 */
#include "hero/CustomLockCameraY.h"

void CustomLockCameraY::describe(fc::ClassBuilder<CustomLockCameraY>& c) {
    c.field("m_YPosition", &CustomLockCameraY::m_YPosition);
}

void CustomLockCameraY::postPipelineStage(fc::VirtualCamera&, fc::CameraStage stage,
                                          fc::CameraState& state, float) {
    if (stage == fc::CameraStage::Finalize) state.rawPosition.y = m_YPosition;
}
