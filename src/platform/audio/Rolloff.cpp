/*
 * Turns a distance into a gain by one of three curves, after forcing the limits and the distance
 * into a usable range.
 */
#include "platform/audio/Rolloff.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

// Takes the keys by value because it sorts them, and needs at least one. Outside the keys the end
// gains hold. With keys (0, 1), (0.5, 0.4), (1, 0), x = 0.75 gives 0.2.
float customGain(float x, std::vector<Vec2> keys) {
    std::sort(keys.begin(), keys.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    if (x <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (x > keys[i].x) continue;
        const float span = keys[i].x - keys[i - 1].x;
        const float t = span > 0 ? (x - keys[i - 1].x) / span : 1.0f;
        return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * t;
    }
    return keys.back().y;
}

} // namespace

float rolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                  const std::vector<Vec2>& customKeys) {
    // The floor avoids dividing by zero, and maxD >= minD keeps the clamp below valid.
    const float minD = std::max(minDistance, 1e-4f);
    const float maxD = std::max(maxDistance, minD);
    const float d = std::isfinite(distance) ? std::max(distance, 0.0f) : maxD;
    float g = 1.0f;
    if (mode == AudioRolloffMode::Custom && !customKeys.empty()) {
        g = customGain(std::min(d / maxD, 1.0f), customKeys);
    } else if (mode == AudioRolloffMode::Logarithmic) {
        // With limits 1 and 50, distance 4 gives 0.25 and 100 gives 0.02.
        g = minD / std::clamp(d, minD, maxD);
    } else if (d > minD) {
        g = maxD > minD ? 1.0f - (std::min(d, maxD) - minD) / (maxD - minD) : 0.0f;
    }
    return std::clamp(g, 0.0f, 1.0f);
}

} // namespace fc
