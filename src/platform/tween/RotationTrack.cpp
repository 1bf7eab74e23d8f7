/*
 * Tweens a transform's rotation, in world or local space, as a single turn about a fixed axis.
 * begin works out that turn from the start and target, and apply then writes a fraction or
 * multiple of it.
 */
#include "platform/tween/RotationTrack.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace fc {

Quat RotationTrack::read() const {
    return world_ ? transform_.rotation() : transform_.localRotation();
}

void RotationTrack::write(const Quat& q) {
    if (world_)
        transform_.setRotation(q);
    else
        transform_.setLocalRotation(q);
}

void RotationTrack::begin() {
    // A start given by setStart or kept from an earlier begin is not read again.
    if (!hasStart_) start_ = read();
    hasStart_ = true;
    end_ = glm::normalize(target_());
    // The turn as an axis and angle, so eases that overshoot and incremental loops extend it.
    Quat delta = glm::normalize(glm::inverse(start_) * end_);
    // A quaternion and its negative are the same rotation; a non-negative w picks the shorter way,
    // so 240 degrees becomes 120 about the opposite axis.
    if (delta.w < 0) delta = -delta;
    const float s = std::sqrt(std::max(0.0f, 1 - delta.w * delta.w));
    angle_ = 2 * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    // With almost no turn the axis is undefined and dividing would blow up, so a fixed one is
    // used.
    axis_ = s > 1e-6f ? Vec3(delta.x, delta.y, delta.z) / s : Vec3(0, 1, 0);
}

void RotationTrack::apply(const TweenPoint& p) {
    // Each increment adds a full turn of angle_: 0.25 eased after 2 increments of a 90 degree turn
    // is 202.5 degrees.
    const float turns = p.eased + static_cast<float>(p.increments);
    // Exactly 0 and 1 use the stored ends, free of rounding error.
    Quat q = turns == 0   ? start_
             : turns == 1 ? end_
                          : start_ * glm::angleAxis(angle_ * turns, axis_);
    if (p.snapping) q = fromEuler(glm::round(toEuler(q)));
    write(q);
}

bool RotationTrack::setStart(const TweenValue& v) {
    const Vec3* euler = std::get_if<Vec3>(&v);
    // Only a Vec3 of Euler angles is accepted; another kind changes nothing.
    if (!euler) return false;
    start_ = fromEuler(*euler);
    hasStart_ = true;
    write(start_);
    return true;
}

} // namespace fc
