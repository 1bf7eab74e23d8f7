#include "content/characters/ClipPoses.h"

#include <algorithm>
#include <cmath>

namespace fc::poses {

// Signs, for reading the poses: an arm or thigh swings forward with a negative X angle, a
// knee bends with a positive one, an elbow with a negative one; the spine leans forward
// with a positive X; positive Y turns to the right; a left arm rises sideways with a
// negative Z (both() mirrors it to the right).

Pose stand() {
    Pose p;
    p.both(B::LeftUpperArm, {3, 0, -6});
    p.both(B::LeftLowerArm, {-12, 0, 0});
    return p;
}

Pose guard() {
    Pose p;
    p.both(B::LeftUpperArm, {-45, 0, -22});
    p.both(B::LeftLowerArm, {-115, 0, 0});
    p.set(B::LeftUpperLeg, {-18, 0, -4}).set(B::LeftLowerLeg, {25, 0, 0});
    p.set(B::LeftFoot, {-7, 0, 0});
    p.set(B::RightUpperLeg, {8, 0, 4}).set(B::RightLowerLeg, {18, 0, 0});
    p.set(B::RightFoot, {-26, 0, 0});
    p.set(B::Spine, {8, -15, 0}).set(B::Head, {-5, 15, 0});
    return p;
}

Pose aim() {
    Pose p = stand();
    p.set(B::RightUpperArm, {-85, -10, 0}).set(B::RightLowerArm, {-5, 0, 0});
    p.set(B::LeftUpperArm, {-70, 35, 0}).set(B::LeftLowerArm, {-30, 0, 0});
    p.set(B::Chest, {0, 5, 0}).set(B::Head, {0, -5, 0});
    return p;
}

Pose seated() {
    Pose p;
    p.both(B::LeftUpperLeg, {-90, 0, -5});
    p.both(B::LeftLowerLeg, {90, 0, 0});
    p.both(B::LeftUpperArm, {-55, 12, 0});
    p.both(B::LeftLowerArm, {-35, 0, 0});
    p.set(B::Spine, {-10, 0, 0}).set(B::Head, {8, 0, 0});
    p.grounded = false;
    p.hips = {0, -0.45f, 0};
    return p;
}

Pose astride() {
    Pose p;
    p.both(B::LeftUpperLeg, {-60, 0, -20});
    p.both(B::LeftLowerLeg, {80, 0, 0});
    p.both(B::LeftFoot, {-20, 0, 0});
    p.both(B::LeftUpperArm, {-70, 8, -10});
    p.both(B::LeftLowerArm, {-20, 0, 0});
    p.set(B::Spine, {30, 0, 0}).set(B::Head, {-30, 0, 0});
    p.grounded = false;
    p.hips = {0, -0.35f, 0};
    return p;
}

Pose hang() {
    Pose p;
    p.both(B::LeftUpperArm, {-165, 0, -15});
    p.both(B::LeftLowerArm, {-20, 0, 0});
    p.set(B::LeftUpperLeg, {-20, 0, 0}).set(B::LeftLowerLeg, {35, 0, 0});
    p.set(B::RightUpperLeg, {-5, 0, 0}).set(B::RightLowerLeg, {20, 0, 0});
    p.set(B::Spine, {-5, 0, 0}).set(B::Head, {-20, 0, 0});
    p.grounded = false;
    return p;
}

Pose soar() {
    Pose p;
    p.set(B::Hips, {80, 0, 0});
    p.both(B::LeftUpperArm, {0, 0, -80});
    p.both(B::LeftLowerArm, {-5, 0, 0});
    p.both(B::LeftUpperLeg, {5, 0, -3});
    p.both(B::LeftLowerLeg, {10, 0, 0});
    p.both(B::LeftFoot, {40, 0, 0});
    p.set(B::Neck, {-30, 0, 0}).set(B::Head, {-30, 0, 0});
    p.set("Cape", {70, 0, 0});
    p.grounded = false;
    return p;
}

Pose crouch() {
    Pose p;
    p.both(B::LeftUpperLeg, {-75, 0, -8});
    p.both(B::LeftLowerLeg, {120, 0, 0});
    p.both(B::LeftFoot, {-45, 0, 0});
    p.set(B::Spine, {30, 0, 0}).set(B::Chest, {10, 0, 0}).set(B::Head, {-30, 0, 0});
    p.both(B::LeftUpperArm, {-30, 0, -10});
    p.both(B::LeftLowerArm, {-40, 0, 0});
    return p;
}

Pose gait(const Gait& g, float phase) {
    const float sw = std::sin(kTau * phase), cw = std::cos(kTau * phase);
    Pose p;
    const float thighL = g.thighBase - g.stride * sw, thighR = g.thighBase + g.stride * sw;
    // The knee folds most while its leg swings through under the body.
    const float kneeL = g.kneeBase + g.knee * std::max(0.0f, cw);
    const float kneeR = g.kneeBase + g.knee * std::max(0.0f, -cw);
    p.set(B::LeftUpperLeg, {thighL, 0, -2}).set(B::LeftLowerLeg, {kneeL, 0, 0});
    p.set(B::RightUpperLeg, {thighR, 0, 2}).set(B::RightLowerLeg, {kneeR, 0, 0});
    p.set(B::LeftFoot, {-0.5f * (thighL + kneeL), 0, 0});
    p.set(B::RightFoot, {-0.5f * (thighR + kneeR), 0, 0});
    // Arms swing against the legs.
    p.set(B::LeftUpperArm, {g.arm * sw, 0, -8}).set(B::LeftLowerArm, {-g.elbow + 10 * sw, 0, 0});
    p.set(B::RightUpperArm, {-g.arm * sw, 0, 8}).set(B::RightLowerArm, {-g.elbow - 10 * sw, 0, 0});
    p.set(B::Hips, {0, g.twist * 0.6f * sw, 0});
    p.set(B::Spine, {g.lean, 0, 0});
    p.set(B::Chest, {0, -g.twist * sw, 0});
    p.set(B::Head, {-g.lean * 0.7f, 0, 0});
    // A run leaves the ground while the legs are split.
    p.hips.y = g.flight * std::max(0.0f, std::sin(kTau * 2 * (phase - 0.125f)));
    p.set("Cape", {8 + g.lean * 2.5f + 4 * std::abs(sw), 0, 0});
    return p;
}

} // namespace fc::poses
