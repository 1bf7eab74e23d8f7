#pragma once
// The plane of the plane openings: each physics step it flies straight on along its own
// heading, carrying the hero on its seat until the hero jumps.
#include "platform/core/Component.h"

class AirPlaneHelper : public fc::Component {
    FC_COMPONENT(AirPlaneHelper, fc::Component)
public:
    float Speed = 2;

    void onPhysicsStep() override;
};
