#pragma once
// Moves its object at a constant velocity (drifting clouds, decor).
#include "platform/core/Component.h"

class Movement : public fc::Component {
    FC_COMPONENT(Movement, fc::Component)
public:
    fc::Vec3 movementVector{0, 0, 0}; // units per second

    void onFrame() override;
};
