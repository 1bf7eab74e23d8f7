#include "content/characters/SeatHeightLayer.h"

#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

namespace fc {

void SeatHeightLayer::describe(RecordBuilder<SeatHeightLayer>& b) {
    b.field("layerName", &SeatHeightLayer::layerName);
    b.field("parameter", &SeatHeightLayer::parameter);
    b.field("ramp", &SeatHeightLayer::ramp);
}

void SeatHeightLayer::onStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    // The layer's own states pick the low or the high pose; its weight is how far from the
    // usual seat the height is.
    const float height = std::clamp(animator.getFloat(parameter), 0.0f, 1.0f);
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    const float ramped = ramp == "in" ? t : ramp == "out" ? 1 - t : 1;
    setWeight(animator, std::abs(2 * height - 1) * ramped);
}

void SeatHeightLayer::onStateExit(Animator& animator, const AnimatorStateInfo&) {
    setWeight(animator, 0);
}

void SeatHeightLayer::setWeight(Animator& animator, float weight) const {
    const int layer = animator.layerIndex(layerName);
    if (layer > 0) animator.setLayerWeight(layer, weight);
}

} // namespace fc
