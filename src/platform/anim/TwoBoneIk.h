#pragma once
// Analytic two-bone IK (shoulder-elbow-hand, hip-knee-foot) and a weighted look-at turn,
// working on scene transforms.
#include "platform/math/Math.h"

namespace fc {

class Transform;

// Bends `upper` and `lower` so that `end` moves toward `goal` by `weight` (0..1). The bend
// keeps the plane of the current pose; an out-of-reach goal straightens the chain toward it.
void solveTwoBoneIk(Transform& upper, Transform& lower, Transform& end, const Vec3& goal,
                    float weight);

// Turns `bone` so that its forward points toward `target`, by `weight` (0..1).
void turnToward(Transform& bone, const Vec3& target, float weight);

} // namespace fc
