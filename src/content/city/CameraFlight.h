#pragma once
// Flies a dolly camera rig along its path once each time it is enabled: a level's opening
// flight (LevelsData.StartCamera riding LevelsData.CameraPath), eased in and out.
#include "platform/core/Component.h"

namespace fc {

class CameraFlight : public Component {
    FC_COMPONENT(CameraFlight, Component)
public:
    float duration = 5; // seconds from the path's start to its end
    float delay = 0;    // seconds held at the start

    void onEnable() override;
    void onFrame() override;

private:
    void apply();
    float elapsed_ = 0;
};

} // namespace fc
