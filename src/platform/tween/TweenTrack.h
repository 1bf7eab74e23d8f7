#pragma once
// What a tween animates: reads the start value when the tween starts and writes the value
// for a point of its cycle. One subclass per kind of value (plain values, rotations, shakes,
// text). Internal to the tween engine.
#include "platform/math/Math.h"

#include <variant>

namespace fc {

// An explicit start given with Tween::from.
using TweenValue = std::variant<float, Vec3, Color>;

struct TweenPoint {
    float eased = 0;    // eased progress of the current cycle (may overshoot 0..1)
    int increments = 0; // whole start-to-target steps already added (incremental loops)
    bool snapping = false;
};

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Called once, when the tween's delay is over; reads the start value unless one was given.
    virtual void begin() = 0;
    virtual void apply(const TweenPoint& point) = 0;
    // Takes an explicit start and shows it at once; false when this kind has no such start.
    virtual bool setStart(const TweenValue&) { return false; }
};

} // namespace fc
