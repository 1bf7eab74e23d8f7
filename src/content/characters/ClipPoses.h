#pragma once
// Shared poses and gait maths for the procedural clips (internal to the clip tables).
#include "content/characters/ClipBuilder.h"
#include "content/characters/HumanoidBuilder.h"

#include <vector>

namespace fc::poses {

using B = HumanBone;
inline constexpr float kTau = 6.28318531f;

// Standing with arms hanging relaxed.
Pose stand();
// Fists up in front of the chin, knees soft, one foot ahead.
Pose guard();
// Arms forward holding a gun at chest height (the upper body only).
Pose aim();
// Seated on a car seat, hands on the wheel.
Pose seated();
// Astride a motorbike, leaning to the bars.
Pose astride();
// Hanging on a wall, hands up on holds.
Pose hang();
// Horizontal flight, arms spread.
Pose soar();
// Crouched low, knees deep.
Pose crouch();

struct Gait {
    float stride;   // thigh swing, degrees either side
    float knee;     // extra knee bend in the swing
    float kneeBase; // knee bend throughout
    float thighBase;
    float arm;    // arm swing
    float elbow;  // elbow bend
    float lean;   // spine pitch forward
    float flight; // hips lift when the legs are split (running)
    float twist;  // chest counter-rotation
};
// The pose at `phase` (0..1, left foot passing under the body at 0).
Pose gait(const Gait& g, float phase);

inline constexpr Gait kWalk{22, 45, 5, 0, 18, 14, 3, 0, 6};
inline constexpr Gait kRun{40, 95, 18, -10, 45, 88, 12, 0.09f, 10};
inline constexpr Gait kSprint{50, 110, 20, -12, 62, 92, 20, 0.12f, 12};
inline constexpr Gait kCrouchWalk{18, 30, 95, -60, 10, 30, 28, 0, 4};

} // namespace fc::poses

namespace fc {
// Each table of clips appends to `out`.
void addLocomotionClips(std::vector<AnimationClip>& out);
void addCombatClips(std::vector<AnimationClip>& out);
void addActionClips(std::vector<AnimationClip>& out);
void addPeopleClips(std::vector<AnimationClip>& out);
} // namespace fc
