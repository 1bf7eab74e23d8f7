/*
 * Builds the list of offsets a shake passes through and reads an offset off it for a given
 * progress. makeShakePath draws one random direction, derives each later one from the last through
 * nextDirection, and scales them by strength and fade between two zero points. sampleShakePath
 * interpolates linearly in that list, giving each segment an equal share of the progress.
 */
#include "platform/tween/ShakePath.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fc {
namespace {

Vec3 randomDirection(Random& random) {
    const Vec3 d = normalizedOrZero(random.insideUnitSphere());
    return d == Vec3(0) ? kRight : d;
}

// Roughly the reverse of `previous`, turned by up to `randomness` degrees about a random axis.
Vec3 nextDirection(Random& random, const Vec3& previous, float randomness) {
    const Vec3 back = -previous;
    Vec3 axis = normalizedOrZero(glm::cross(back, randomDirection(random)));
    // A zero cross product means the random direction was parallel to back. A fixed axis that is
    // not nearly parallel to back then stands in, so there is a usable axis to turn about.
    if (axis == Vec3(0))
        axis = normalizedOrZero(glm::cross(back, std::abs(back.y) < 0.9f ? kUp : kRight));
    // The axis is perpendicular to back, so the result strays from it by exactly the drawn angle;
    // with randomness 0 the shake swings along one line.
    return normalizedOrZero(angleAxis(random.range(-randomness, randomness), axis) * back);
}

} // namespace

std::vector<Vec3> makeShakePath(Random& random, const ShakeSettings& s) {
    float randomness = s.randomness;
    // The negated range test also catches NaN, which clamp would let through; it becomes 90.
    if (!(randomness >= 0 && randomness <= 180)) {
        logError("tween shake: randomness " + std::to_string(s.randomness) +
                 " is outside 0..180 degrees; clamped");
        randomness = std::isnan(randomness) ? 90 : std::clamp(randomness, 0.0f, 180.0f);
    }
    const int vibrato = std::max(0, s.vibrato);
    // Even a slow shake goes out and back once.
    const int segments =
        std::max(2, static_cast<int>(std::lround(vibrato * std::max(0.0f, s.duration))));

    std::vector<Vec3> path;
    path.reserve(static_cast<size_t>(segments) + 1);
    path.push_back(Vec3(0));
    Vec3 dir = randomDirection(random);
    for (int k = 1; k < segments; ++k) {
        if (k > 1) dir = nextDirection(random, dir, randomness);
        // With 5 segments the fade runs 1, 0.75, 0.5, 0.25 for k = 1..4, so the first swing has
        // full strength.
        const float amplitude =
            s.fadeOut ? static_cast<float>(segments - k) / static_cast<float>(segments - 1) : 1.0f;
        path.push_back(dir * s.strength * amplitude);
    }
    path.push_back(Vec3(0));
    return path;
}

Vec3 sampleShakePath(const std::vector<Vec3>& path, float t) {
    if (path.size() < 2) return Vec3(0);
    const int segments = static_cast<int>(path.size()) - 1;
    if (!(t > 0)) return path.front();
    if (t >= 1) return path.back();
    const float x = t * static_cast<float>(segments);
    // For t just under 1 the product can round up to segments; the cap keeps a + 1 inside the
    // path.
    const int i = std::min(static_cast<int>(x), segments - 1);
    const float f = x - static_cast<float>(i);
    const auto a = static_cast<size_t>(i);
    return path[a] + (path[a + 1] - path[a]) * f;
}

} // namespace fc
