/*
 * Each frame decides whether the rear wheel is skidding and, if so, adds its ground contact to the
 * line. The skidding flag carries over between frames to tell a new skid from a continuing one.
 */
#include "platform/kits/BicycleSkids.h"

#include "platform/kits/BicycleRider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/LineRenderer.h"

#include <cmath>

namespace fc {

void BicycleSkids::describe(ClassBuilder<BicycleSkids>& c) {
    using T = BicycleSkids;
    c.field("rider", &T::rider);
    c.field("rearWheel", &T::rearWheel);
    c.field("marks", &T::marks);
    c.field("skidAbove", &T::skidAbove);
    c.field("spacing", &T::spacing);
    c.field("maxPoints", &T::maxPoints);
    c.field("skidding", &T::skidding);
}

void BicycleSkids::onFrame() {
    const BicycleRider* r = rider.get();
    const WheelCollider* w = rearWheel.get();
    LineRenderer* line = marks.get();
    WheelHit hit;
    const bool now = r && w && line && r->braking && std::abs(r->forwardSpeed()) > skidAbove &&
                     w->GetGroundHit(hit);
    // GetGroundHit comes last in the condition, so past this point hit is filled. A wheel leaving
    // the ground ends the skid.
    if (!now) {
        skidding = false;
        return;
    }
    // Clearing at the start of a skid, not at its end, keeps the old mark visible until the next
    // one.
    if (!skidding) line->positions.clear();
    skidding = true;
    const Vec3 p = hit.point + hit.normal * 0.02f; // just above the road, so it draws
    if (!line->positions.empty() && glm::length(p - line->positions.back()) < spacing) return;
    // The oldest point goes first. A maxPoints of 0 or less means no limit.
    if (maxPoints > 0 && line->positions.size() >= static_cast<size_t>(maxPoints))
        line->positions.erase(line->positions.begin());
    line->positions.push_back(p);
}

} // namespace fc
