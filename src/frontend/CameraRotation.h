#pragma once
// A display camera that orbits a model: turns `x` degrees a frame around the world up axis
// through the model's position and keeps looking at it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CameraRotation : public fc::Component {
    FC_COMPONENT(CameraRotation, fc::Component)
public:
    fc::Handle<fc::GameObject> vehicleRoot; // the object whose transform it orbits
    float x = 0;
    bool IsCameraStop = false;

    void onFrame() override;
};
