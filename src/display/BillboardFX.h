#pragma once
// Keeps its object's starting pose relative to a camera: each frame its rotation is the
// camera's followed by the rotation it started with. Without a camera it faces the main one.
#include "platform/core/Component.h"

class BillboardFX : public fc::Component {
    FC_COMPONENT(BillboardFX, fc::Component)
public:
    fc::Handle<fc::GameObject> camTransform; // empty: the main camera
    fc::Quat originalRotation{1, 0, 0, 0};   // taken before the first frame

    void onStart() override;
    // After the cameras are placed, so the picture never lags a frame behind.
    void onLateFrame() override;
};
