#pragma once
// Turns its object by fixed degrees about the world axes every frame (coins). The speed is
// per frame, not per second, so it follows the frame rate.
#include "platform/core/Component.h"

class rotate : public fc::Component {
    FC_COMPONENT(rotate, fc::Component)
public:
    float XSpeed = 2;
    float YSpeed = 2;
    float ZSpeed = 2;

    void onFrame() override;

private:
    // The turn of the current speeds, made again only when a speed changes.
    fc::Vec3 turnOf_{0, 0, 0};
    fc::Quat turn_{1, 0, 0, 0};
};
