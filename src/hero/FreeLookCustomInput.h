#pragma once
// Feeds the player's look input into the fight rig's orbit axes.
//
// Scene: put it on the fight rig's object, next to its FreeLookCamera.
#include "platform/camera/FreeLookCamera.h"
#include "platform/core/Component.h"

#include <string>

class FreeLookCustomInput : public fc::Component {
    FC_COMPONENT(FreeLookCustomInput, fc::Component)
public:
    fc::Handle<fc::FreeLookCamera> cam;
    float horizontalSmoothValue = 0.1f;
    float verticalSmoothValue = 0.1f;
    std::string horizontal = "Mouse X"; // settings only; the axes read are the Rotate* ones
    std::string verticle = "Mouse Y";

    void onStart() override;
    void onFrame() override;
};
