#pragma once
// The offsets a shake visits: it leaves zero, jumps between points around it and comes back
// to exactly zero. Plain functions so the path can be checked on its own.
#include "platform/math/Math.h"

#include <vector>

namespace fc {

class Random;

struct ShakeSettings {
    float duration = 1;    // seconds
    Vec3 strength{1};      // largest offset along each axis
    int vibrato = 10;      // direction changes per second
    float randomness = 90; // degrees 0..180 that each new direction may stray from the reverse
    bool fadeOut = true;   // offsets shrink toward the end
};

// First and last points are zero; at least one point in between. Bad settings are logged
// and clamped.
std::vector<Vec3> makeShakePath(Random& random, const ShakeSettings& settings);

// Offset at progress t (0..1), moving at an even pace between the points.
Vec3 sampleShakePath(const std::vector<Vec3>& path, float t);

} // namespace fc
