#pragma once
// A shake of a transform's local position, local scale or local rotation (Euler offsets)
// around the value it had when the shake started; it ends exactly on that value.
#include "platform/tween/ShakePath.h"
#include "platform/tween/TweenTrack.h"

#include <vector>

namespace fc {

class Random;
class Transform;

enum class ShakeKind { Position, Scale, Rotation };

class ShakeTrack : public TweenTrack {
public:
    ShakeTrack(Transform& transform, ShakeKind kind, Random& random, const ShakeSettings& settings)
        : transform_(transform), kind_(kind), random_(random), settings_(settings) {}

    // Reads the rest value and draws the path from the engine's random numbers.
    void begin() override;
    void apply(const TweenPoint& p) override;

private:
    Transform& transform_;
    ShakeKind kind_;
    Random& random_;
    ShakeSettings settings_;
    std::vector<Vec3> path_;
    Vec3 restVector_{0}; // position or scale
    Quat restRotation_{1, 0, 0, 0};
};

} // namespace fc
