// Standing, walking, running, crouching, jumping, falling, landing, rolling and gliding.
#include "content/characters/ClipPoses.h"

#include <cmath>

namespace fc {

using namespace poses;

namespace {

// One breath per cycle, built on the standing pose. The sines are 0 at ph 0 and 1, so the loop
// closes without a jump.
Pose idleAt(float ph) {
    const float br = std::sin(kTau * ph);
    Pose p = stand();
    // Chest and head pitch in opposite directions: at ph 0.25 the chest is at -1.5 and the head at
    // +1. The half-rate sine turns the head out to 2 at ph 0.5 and back to 0 by the wrap; a full
    // wave would swing it to both sides.
    p.set(B::Chest, {-1.5f * br, 0, 0})
        .set(B::Head, {1.0f * br, 2 * std::sin(kTau * ph * 0.5f), 0});
    p.both(B::LeftUpperArm, {3, 0, -6 - 1.5f * br});
    p.both(B::LeftUpperLeg, {0, 0, -2});
    // The bend stays between 2 and 4, so breathing never locks the knees straight.
    p.both(B::LeftLowerLeg, {3 + br, 0, 0});
    return p;
}

// `tuck` scales how far arms and legs are drawn up, with the left leg leading. At 0.2 the thighs
// are at -10 and -4 and the knees at 16 and 20; at 0.8 they are at -40 and -16, 64 and 50. The
// right knee keeps 10 even at 0.
Pose airborne(float tuck) {
    Pose p;
    p.both(B::LeftUpperArm, {-40 * tuck, 0, -30});
    p.both(B::LeftLowerArm, {-30, 0, 0});
    p.set(B::LeftUpperLeg, {-50 * tuck, 0, -3}).set(B::LeftLowerLeg, {80 * tuck, 0, 0});
    p.set(B::RightUpperLeg, {-20 * tuck, 0, 3}).set(B::RightLowerLeg, {50 * tuck + 10, 0, 0});
    p.set(B::Spine, {5, 0, 0});
    p.grounded = false;
    return p;
}

// A forward tuck turning by `degrees` about the hips, dropped `drop` metres.
Pose tuckTurn(float degrees, float drop) {
    // The limbs are folded the same way for each angle, so keys made here differ only at the hips
    // and the body turns as one ball.
    Pose p;
    p.set(B::Hips, {degrees, 0, 0});
    p.both(B::LeftUpperLeg, {-110, 0, -5});
    p.both(B::LeftLowerLeg, {130, 0, 0});
    p.both(B::LeftUpperArm, {-70, 0, -10});
    p.both(B::LeftLowerArm, {-70, 0, 0});
    p.set(B::Spine, {30, 0, 0}).set(B::Head, {30, 0, 0});
    p.grounded = false;
    p.hips = {0, -drop, 0};
    return p;
}

// Left and right are set separately because one knee is raised while the other leg folds under.
// Unlike the airborne poses, it leaves `grounded` at its default.
Pose heroLanding() {
    Pose p;
    p.set(B::LeftUpperLeg, {-80, 0, -10}).set(B::LeftLowerLeg, {100, 0, 0});
    p.set(B::LeftFoot, {-20, 0, 0});
    p.set(B::RightUpperLeg, {20, 0, 8}).set(B::RightLowerLeg, {110, 0, 0});
    p.set(B::RightFoot, {40, 0, 0});
    p.set(B::RightUpperArm, {-25, 0, 12}).set(B::RightLowerArm, {0, 0, 0});
    p.set(B::LeftUpperArm, {45, 0, -40}).set(B::LeftLowerArm, {-10, 0, 0});
    p.set(B::Spine, {35, 0, 0}).set(B::Chest, {10, 0, 0}).set(B::Head, {-40, 0, 0});
    p.set("Cape", {40, 0, 0});
    return p;
}

} // namespace

// Appends to `out` without clearing it or looking for existing names, so a second call would add
// the set again. Key and event times are fractions of the clip's length: 0.3 in the 0.5 s jump is
// 0.15 s.
void addLocomotionClips(std::vector<AnimationClip>& out) {
    out.push_back(ClipBuilder("idle", 2.4f, true).cycle(8, idleAt).build());
    out.push_back(ClipBuilder("walk", 1.05f, true)
                      .cycle(16, [](float ph) { return gait(kWalk, ph); })
                      .build());
    out.push_back(
        ClipBuilder("run", 0.68f, true).cycle(16, [](float ph) { return gait(kRun, ph); }).build());
    out.push_back(ClipBuilder("sprint", 0.56f, true)
                      .cycle(16, [](float ph) { return gait(kSprint, ph); })
                      .build());
    out.push_back(ClipBuilder("crouch_idle", 2.0f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = crouch();
                                 // Added to the crouch's own chest angle, so the breath sways
                                 // around that pose instead of replacing it.
                                 p.add(B::Chest, {2 * std::sin(kTau * ph), 0, 0});
                                 return p;
                             })
                      .build());
    out.push_back(ClipBuilder("crouch_walk", 1.2f, true)
                      .cycle(16,
                             [](float ph) {
                                 Pose p = gait(kCrouchWalk, ph);
                                 // Written after gait() so that these fixed arms win over the
                                 // walking swing.
                                 p.both(B::LeftUpperArm, {-30, 0, -10});
                                 p.both(B::LeftLowerArm, {-40, 0, 0});
                                 return p;
                             })
                      .build());

    Pose prep = crouch();
    prep.both(B::LeftUpperArm, {40, 0, -10});
    Pose leap = airborne(0.2f);
    // Overrides the -8 that airborne(0.2) gives the arms, throwing them up from the +40 of the
    // crouched wind-up.
    leap.both(B::LeftUpperArm, {-150, 0, -15});
    out.push_back(ClipBuilder("jump", 0.5f, false)
                      .key(0, prep)
                      .key(0.3f, leap)
                      .key(1, airborne(0.8f))
                      .build());
    ClipBuilder flip("double_jump", 0.6f, false);
    // Five keys at 0, 0.25, 0.5, 0.75 and 1 turn the tuck by 0, 90, 180, 270 and 360. The first
    // and last are the same orientation, so the quarter turns between them are what spell out the
    // somersault.
    for (int i = 0; i <= 4; ++i)
        flip.key(0.25f * static_cast<float>(i), tuckTurn(90.0f * static_cast<float>(i), 0));
    out.push_back(flip.build());
    out.push_back(ClipBuilder("fall", 0.8f, true)
                      .cycle(8,
                             [](float ph) {
                                 Pose p = airborne(0.5f);
                                 const float s = std::sin(kTau * ph);
                                 p.both(B::LeftUpperArm, {-20 + 15 * s, 0, -110 + 10 * s});
                                 // The legs pedal in opposite directions around airborne(0.5): at
                                 // s = 1 the left thigh goes from -25 to -15 and the right from
                                 // -10 to -20.
                                 p.add(B::LeftUpperLeg, {10 * s, 0, 0});
                                 p.add(B::RightUpperLeg, {-10 * s, 0, 0});
                                 p.set("Cape", {120, 0, 0});
                                 return p;
                             })
                      .build());
    Pose impact = crouch();
    impact.both(B::LeftUpperArm, {-20, 0, -35});
    out.push_back(ClipBuilder("land", 0.4f, false)
                      .key(0, impact)
                      .key(1, stand())
                      .event(0.3f, "_disablejump")
                      .build());
    // The landing pose is keyed twice to hold it still, from 0.165 s to 0.715 s. "nomove" and
    // "noik" fire at the start and are answered by "ik" and "move" before the end, so retiming
    // must keep both pairs inside the clip.
    out.push_back(ClipBuilder("hard_land", 1.1f, false)
                      .key(0, airborne(0.6f))
                      .key(0.15f, heroLanding())
                      .key(0.65f, heroLanding())
                      .key(1, stand())
                      .event(0, "nomove")
                      .event(0, "noik")
                      .event(0.5f, "_disablejump")
                      .event(0.9f, "ik")
                      .event(0.92f, "move")
                      .build());

    ClipBuilder roll("roll", 0.9f, false);
    roll.key(0, crouch());
    for (int i = 1; i <= 4; ++i) {
        // Gives 0.31, 0.5, 0.69 and 0.88 for the turns of 90 to 360. The last tuck is dropped
        // less, 0.45 against 0.6, on its way up to the crouch at 1, and a full turn leaves the
        // hips with nothing to unwind.
        const float t = 0.12f + 0.19f * static_cast<float>(i);
        roll.key(t, tuckTurn(90.0f * static_cast<float>(i), i == 4 ? 0.45f : 0.6f));
    }
    roll.key(1, crouch());
    out.push_back(
        roll.event(0.05f, "roll").event(0.9f, "rollout").event(0.95f, "_disableroll").build());

    out.push_back(ClipBuilder("glide", 1.2f, true)
                      .cycle(6,
                             [](float ph) {
                                 Pose p = soar();
                                 const float s = std::sin(kTau * ph);
                                 // Replaces the hips rotation of soar(): a fixed pitch of 75 with
                                 // a roll rocking 4 either way. The cape swings between 69 and 81
                                 // in the same rhythm.
                                 p.set(B::Hips, {75, 0, 4 * s});
                                 p.both(B::LeftUpperArm, {5, 0, -80 + 5 * s});
                                 p.set("Cape", {75 + 6 * s, 0, 0});
                                 return p;
                             })
                      .build());
    out.push_back(ClipBuilder("glide_dive", 1.0f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = soar();
                                 // Past 90, so the body tips beyond level, where the plain glide
                                 // stays short of it.
                                 p.set(B::Hips, {105, 0, 0});
                                 p.both(B::LeftUpperArm, {40, 0, -35 + 4 * std::sin(kTau * ph)});
                                 p.set("Cape", {95, 0, 0});
                                 return p;
                             })
                      .build());
}

} // namespace fc
