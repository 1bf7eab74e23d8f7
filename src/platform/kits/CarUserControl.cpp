/*
 * Copies the player's axes and buttons into the inputs of the CarController beside it each frame,
 * clamped to the ranges that controller expects. The car is looked up anew every time, so it may
 * be added or removed while the game runs.
 */
#include "platform/kits/CarUserControl.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/CarController.h"

#include <algorithm>

namespace fc {

void CarUserControl::describe(ClassBuilder<CarUserControl>& c) {
    c.field("throttleAxis", &CarUserControl::throttleAxis);
    c.field("steerAxis", &CarUserControl::steerAxis);
    c.field("gasButton", &CarUserControl::gasButton);
    c.field("reverseButton", &CarUserControl::reverseButton);
    c.field("brakeButton", &CarUserControl::brakeButton);
}

void CarUserControl::onFrame() {
    CarController* car = gameObject().getComponent<CarController>();
    if (!car || !car->isActiveAndEnabled() || !car->canControl) return;
    const Input& in = engine().input();
    // Both pedals held cancel out to 0, leaving the axis alone.
    const float pedals =
        (in.held(gasButton) ? 1.0f : 0.0f) - (in.held(reverseButton) ? 1.0f : 0.0f);
    car->throttleInput = std::clamp(in.axis(throttleAxis) + pedals, -1.0f, 1.0f);
    car->steerInput = std::clamp(in.axis(steerAxis), -1.0f, 1.0f);
    car->brakeInput = in.held(brakeButton) ? 1.0f : 0.0f;
}

} // namespace fc
