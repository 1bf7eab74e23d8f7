#pragma once
// Seeded random numbers with the game's ranges: integers from half-open ranges (a draw from
// 0 to 12 yields 0..11), floats from closed ranges. Same seed, same sequence, on every
// platform (no standard-library distributions).
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t next();
    // lo <= n < hi; returns lo when the range is empty.
    int32_t range(int32_t lo, int32_t hi);
    // lo <= x <= hi.
    float range(float lo, float hi);
    float value(); // 0..1
    Vec3 insideUnitSphere();

private:
    uint64_t s_[4];
};

} // namespace fc
