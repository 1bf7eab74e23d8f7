/*
 * Adds input times speed to a value each update, then keeps it in range.
 */
#include "platform/camera/AxisState.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace fc {

void AxisState::update(float deltaTime, Input& input) {
    if (!inputAxisName.empty()) inputValue = input.axis(inputAxisName);
    value += inputValue * maxSpeed * deltaTime;
    const float range = maxValue - minValue;
    if (wrap && range > 0) {
        // With limits -180 and 180, 190 becomes -170. For -190, fmod keeps the sign and gives -190
        // again, so one range is added: 170.
        value = minValue + std::fmod(value - minValue, range);
        if (value < minValue) value += range;
    } else {
        // std::clamp needs ordered bounds, so reversed limits are sorted first.
        value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    }
}

void AxisState::describe(RecordBuilder<AxisState>& b) {
    b.field("value", &AxisState::value);
    b.field("inputValue", &AxisState::inputValue);
    b.field("maxSpeed", &AxisState::maxSpeed);
    b.field("minValue", &AxisState::minValue);
    b.field("maxValue", &AxisState::maxValue);
    b.field("wrap", &AxisState::wrap);
    b.field("inputAxisName", &AxisState::inputAxisName);
}

} // namespace fc
