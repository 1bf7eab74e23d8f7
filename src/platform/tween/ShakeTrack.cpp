/*
 * Plays a path of offsets on one property of a transform. begin() must run first: it stores the
 * rest values and draws the path. apply() then writes rest plus offset, never adding to the
 * current value, so nothing accumulates from frame to frame.
 */
#include "platform/tween/ShakeTrack.h"

#include "platform/core/Transform.h"

namespace fc {

void ShakeTrack::begin() {
    restVector_ = kind_ == ShakeKind::Scale ? transform_.localScale() : transform_.localPosition();
    restRotation_ = transform_.localRotation();
    path_ = makeShakePath(random_, settings_);
}

void ShakeTrack::apply(const TweenPoint& p) {
    // Snapping rounds the offset, not the value, so the shake still ends on its rest value.
    Vec3 offset = sampleShakePath(path_, p.eased);
    if (p.snapping) offset = glm::round(offset);
    switch (kind_) {
    case ShakeKind::Position:
        transform_.setLocalPosition(offset == Vec3(0) ? restVector_ : restVector_ + offset);
        break;
    case ShakeKind::Scale:
        transform_.setLocalScale(offset == Vec3(0) ? restVector_ : restVector_ + offset);
        break;
    case ShakeKind::Rotation:
        // Multiplying on the right turns about the rest rotation's own axes.
        transform_.setLocalRotation(offset == Vec3(0) ? restRotation_
                                                      : restRotation_ * fromEuler(offset));
        break;
    }
}

} // namespace fc
