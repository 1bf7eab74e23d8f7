#pragma once
// A tween of a transform's world or local rotation toward a rotation fixed when the tween
// starts (an Euler target, or the look-at rotation toward a point). Turns the short way.
#include "platform/tween/TweenTrack.h"

#include <functional>

namespace fc {

class Transform;

class RotationTrack : public TweenTrack {
public:
    // `target` is evaluated once, at begin().
    RotationTrack(Transform& transform, bool world, std::function<Quat()> target)
        : transform_(transform), world_(world), target_(std::move(target)) {}

    void begin() override;
    void apply(const TweenPoint& p) override;
    bool setStart(const TweenValue& v) override; // Euler degrees

private:
    Quat read() const;
    void write(const Quat& q);

    Transform& transform_;
    bool world_;
    std::function<Quat()> target_;
    Quat start_{1, 0, 0, 0};
    Quat end_{1, 0, 0, 0};
    Vec3 axis_{0, 1, 0}; // in the start rotation's frame
    float angle_ = 0;    // radians, 0..pi
    bool hasStart_ = false;
};

} // namespace fc
