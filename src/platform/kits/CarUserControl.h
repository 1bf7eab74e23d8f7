#pragma once
// The player's side of a CarController on the same object: each frame, while the car is on
// and controllable, the throttle comes from a move axis plus the gas and reverse pedals, the
// steering from the other axis and the brake from a button. Silent otherwise, so a parked
// or AI-driven car keeps the inputs others write.
#include "platform/core/Component.h"

#include <string>

namespace fc {

class CarUserControl : public Component {
    FC_COMPONENT(CarUserControl, fc::Component)
public:
    std::string throttleAxis = "MoveVertical";
    std::string steerAxis = "MoveHorizontal";
    std::string gasButton = "CarGas";         // pedal: full throttle
    std::string reverseButton = "CarReverse"; // pedal: brakes while rolling forward, then reverses
    std::string brakeButton = "CarBrake";

    void onFrame() override;
};

} // namespace fc
