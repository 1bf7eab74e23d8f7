/*
 * Turns a place on a line of waypoints into a world point. Every unit is first converted to a
 * waypoint number, whose whole part picks a segment and whose fraction runs along it. Lengths are
 * measured between local waypoints, so this object's transform does not enter them.
 */
#include "platform/camera/DollyTrack.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace fc {

void DollyTrack::describe(ClassBuilder<DollyTrack>& c) {
    c.field("waypoints", &DollyTrack::waypoints);
    c.field("looped", &DollyTrack::looped);
}

namespace {
size_t segmentCount(const DollyTrack& t) {
    if (t.waypoints.size() < 2) return 0;
    // A loop adds the segment from the last waypoint back to the first: 4 points give 4 segments
    // looped, 3 open.
    return t.looped ? t.waypoints.size() : t.waypoints.size() - 1;
}
} // namespace

float DollyTrack::length() const {
    float sum = 0;
    for (size_t i = 0; i < segmentCount(*this); ++i)
        sum += glm::distance(waypoints[i], waypoints[(i + 1) % waypoints.size()]);
    return sum;
}

float DollyTrack::maxPosition(PathUnits units) const {
    switch (units) {
    case PathUnits::Distance:
        return length();
    case PathUnits::Normalized:
        return 1;
    case PathUnits::Waypoints:
        break;
    }
    return static_cast<float>(segmentCount(*this));
}

Vec3 DollyTrack::evaluate(float position, PathUnits units) const {
    if (waypoints.empty()) return transform().position();
    const size_t segments = segmentCount(*this);
    if (segments == 0) return transform().transformPoint(waypoints[0]);
    // Convert to waypoint units: integer part picks the segment, fraction runs along it.
    float p = position;
    // Normalized counts segments, not length: on 3 segments, 0.5 becomes 1.5, the middle of the
    // second, however long each is.
    if (units == PathUnits::Normalized) p *= static_cast<float>(segments);
    if (units == PathUnits::Distance) {
        const float total = length();
        // The second fmod brings negative input into range: -1 on a loop of length 10 becomes 9.
        float d = looped && total > 0 ? std::fmod(std::fmod(position, total) + total, total)
                                      : std::clamp(position, 0.0f, total);
        p = 0;
        for (size_t i = 0; i < segments; ++i) {
            const float seg = glm::distance(waypoints[i], waypoints[(i + 1) % waypoints.size()]);
            // With segments 2 and 3 long, d = 4 leaves 2 after the first, so p = 1 + 2/3. The last
            // segment takes any rounding remainder.
            if (d <= seg || i + 1 == segments) {
                p = static_cast<float>(i) + (seg > 0 ? std::min(1.0f, d / seg) : 0.0f);
                break;
            }
            d -= seg;
        }
    }
    const float n = static_cast<float>(segments);
    p = looped ? std::fmod(std::fmod(p, n) + n, n) : std::clamp(p, 0.0f, n);
    // At the end of an open path p equals n: the index stops at the last segment and the fraction
    // becomes 1.
    const size_t i = std::min(static_cast<size_t>(p), segments - 1);
    const Vec3 local =
        glm::mix(waypoints[i], waypoints[(i + 1) % waypoints.size()], p - static_cast<float>(i));
    return transform().transformPoint(local);
}

} // namespace fc
