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
};
