#pragma once
// A coarse grid over the ground plane listing, per cell, the segments that cross its box, so
// the segment nearest a point is found by looking at a few cells instead of every segment.
#include "platform/math/Math.h"

#include <functional>
#include <vector>

namespace fc {

class TrafficSegmentGrid {
public:
    // `ends(i, a, b)` gives segment i's ends; false leaves it out (it is never found).
    void build(size_t count, const std::function<bool(size_t, Vec3&, Vec3&)>& ends,
               float cellSize = 24);
    bool empty() const { return cells_.empty(); }
    // The listed segment nearest `p` on the ground plane (ties: the lowest index), with the
    // fraction along it in `t`; -1 when none is listed.
    int nearest(const Vec3& p, float& t) const;

private:
    struct Segment {
        Vec3 a{0}, b{0};
    };
    std::vector<Segment> segments_;
    std::vector<std::vector<int>> cells_;
    float cell_ = 24;
    float x0_ = 0, z0_ = 0;
    int nx_ = 0, nz_ = 0;
};

} // namespace fc
