#pragma once
// How a 3-D sound fades with distance from the listener.
#include "platform/math/Math.h"

#include <vector>

namespace fc {

enum class AudioRolloffMode {
    Logarithmic, // minDistance / distance beyond minDistance; flat past maxDistance
    Linear,      // 1 at minDistance down to 0 at maxDistance
    Custom,      // piecewise-linear keys (distance / maxDistance, gain)
};

// Gain in [0, 1] at `distance`. Custom keys need not be sorted; no keys means Linear.
float rolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                  const std::vector<Vec2>& customKeys);

} // namespace fc
