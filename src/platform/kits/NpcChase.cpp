/*
 * Gives a chaser its direction one call at a time: heading() plans again when the plan is old or
 * the target has moved, skips the corners already reached and returns a flat unit vector. The
 * route and the next corner persist between calls, so each chaser needs its own NpcChase.
 */
#include "platform/kits/NpcChase.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshWorld.h"

namespace fc {
namespace {

Vec3 flatUnit(const Vec3& v) {
    const Vec3 flat{v.x, 0, v.z};
    const float l = glm::length(flat);
    return l > 1e-4f ? flat / l : Vec3(0);
}

float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3{a.x - b.x, 0, a.z - b.z});
}

} // namespace

void NpcChase::reset() {
    route_.clear();
    next_ = 0;
    plannedAt_ = -1;
}

Vec3 NpcChase::heading(Engine& engine, const Vec3& from, const Vec3& to) {
    const double now = engine.time().time;
    // A negative plannedAt_ forces a plan. A failed plan stamps the time too, so without a mesh
    // the search does not run again every frame.
    if (plannedAt_ < 0 || now - plannedAt_ >= replanSeconds ||
        flatDistance(to, plannedTo_) > replanDistance) {
        plannedAt_ = now;
        plannedTo_ = to;
        NavPath path = engine.service<NavMeshWorld>().CalculatePath(from, to);
        route_.clear();
        next_ = 0;
        if (path.status != NavPathStatus::Invalid && path.corners.size() >= 2) {
            route_ = std::move(path.corners);
            next_ = 1; // corner 0 is where it stands
        }
    }
    while (next_ < route_.size() && flatDistance(from, route_[next_]) < cornerReached)
        ++next_;
    // The route's last corner is the mesh point nearest the target: past it, go straight.
    if (next_ + 1 >= route_.size()) return flatUnit(to - from);
    return flatUnit(route_[next_] - from);
}

} // namespace fc
