#pragma once
// One input axis of a rig (pan, tilt, orbit heading, orbit height): the game or the input
// layer writes `inputValue` each frame and the rig turns it into `value` at `maxSpeed` units
// per second, wrapped or clamped to its range.
#include "platform/core/Reflection.h"

#include <string>

namespace fc {

class Input;

struct AxisState {
    float value = 0;
    float inputValue = 0;
    float maxSpeed = 300;
    float minValue = -180;
    float maxValue = 180;
    bool wrap = true;
    std::string inputAxisName; // when set, inputValue is read from this input axis

    void update(float deltaTime, Input& input);
    static void describe(RecordBuilder<AxisState>& b);
};

} // namespace fc
