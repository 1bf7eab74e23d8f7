/*
 * Finds the segment nearest a point by searching square cells outward from it. `build` copies the
 * ends, sizes the grid to their bounds and lists each segment in the cells its bounding box
 * touches; `nearest` walks rings of cells and measures the segments there. Indices stay the
 * caller's own, as left-out segments keep an unused slot.
 */
#include "platform/kits/TrafficSegmentGrid.h"

#include "platform/kits/TrafficGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fc {

void TrafficSegmentGrid::build(size_t count, const std::function<bool(size_t, Vec3&, Vec3&)>& ends,
                               float cellSize) {
    segments_.assign(count, {});
    cells_.clear();
    cell_ = std::max(1.0f, cellSize);
    std::vector<bool> listed(count, false);
    float x1 = -std::numeric_limits<float>::max(), z1 = x1;
    x0_ = z0_ = std::numeric_limits<float>::max();
    for (size_t i = 0; i < count; ++i) {
        Segment& s = segments_[i];
        if (!ends(i, s.a, s.b)) continue;
        listed[i] = true;
        x0_ = std::min({x0_, s.a.x, s.b.x});
        z0_ = std::min({z0_, s.a.z, s.b.z});
        x1 = std::max({x1, s.a.x, s.b.x});
        z1 = std::max({z1, s.a.z, s.b.z});
    }
    // The cells stay empty here, which `empty()` and `nearest` read as nothing to find.
    if (x1 < x0_) return; // nothing listed
    nx_ = static_cast<int>((x1 - x0_) / cell_) + 1;
    nz_ = static_cast<int>((z1 - z0_) / cell_) + 1;
    cells_.assign(static_cast<size_t>(nx_) * static_cast<size_t>(nz_), {});
    const auto cellOf = [&](float v, float origin, int n) {
        return std::clamp(static_cast<int>((v - origin) / cell_), 0, n - 1);
    };
    for (size_t i = 0; i < count; ++i) {
        if (!listed[i]) continue;
        const Segment& s = segments_[i];
        const int ax = cellOf(std::min(s.a.x, s.b.x), x0_, nx_);
        const int bx = cellOf(std::max(s.a.x, s.b.x), x0_, nx_);
        const int az = cellOf(std::min(s.a.z, s.b.z), z0_, nz_);
        const int bz = cellOf(std::max(s.a.z, s.b.z), z0_, nz_);
        // A diagonal is listed in cells it does not cross as well; that costs extra distance tests
        // but cannot change the answer.
        for (int x = ax; x <= bx; ++x)
            for (int z = az; z <= bz; ++z)
                cells_[static_cast<size_t>(z * nx_ + x)].push_back(static_cast<int>(i));
    }
}

int TrafficSegmentGrid::nearest(const Vec3& p, float& t) const {
    if (cells_.empty()) return -1;
    // The cell may lie outside the grid, even at negative indices. `floor` is needed because a
    // plain cast would turn -0.5 into cell 0 instead of -1.
    const int cx = static_cast<int>(std::floor((p.x - x0_) / cell_));
    const int cz = static_cast<int>(std::floor((p.z - z0_) / cell_));
    // Rings of cells round the point's own; a segment only in ring r+1 or farther lies at
    // least r cells away, so the search ends once the best is nearer than that.
    const int far = std::max({cx, nx_ - 1 - cx, cz, nz_ - 1 - cz, 0});
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (int r = 0; r <= far; ++r) {
        for (int z = cz - r; z <= cz + r; ++z) {
            if (z < 0 || z >= nz_) continue;
            const bool edgeRow = z == cz - r || z == cz + r;
            // Top and bottom rows of a ring visit each cell; the rows between jump from the left
            // side to the right, since inner rings covered the rest.
            for (int x = cx - r; x <= cx + r; x += edgeRow || r == 0 ? 1 : 2 * r) {
                if (x < 0 || x >= nx_) continue;
                for (int i : cells_[static_cast<size_t>(z * nx_ + x)]) {
                    const Segment& s = segments_[static_cast<size_t>(i)];
                    float d = 0;
                    const float at = nearestOnSegment(s.a, s.b, p, d);
                    if (d < bestD || (d == bestD && i < best)) bestD = d, best = i, t = at;
                }
            }
        }
        // With 24 m cells, a hit at 20 m in ring 0 is not yet final, as a neighbouring cell may
        // hold a closer one; after ring 1, 20 <= 24 ends the search.
        if (best >= 0 && bestD <= static_cast<float>(r) * cell_) break;
    }
    return best;
}

} // namespace fc
