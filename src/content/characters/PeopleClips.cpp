// The city's people and the riders: passengers, police leaving their car, people calling
// for rescue, the hero on the selection screen, hover board and hover bike riders.
#include "content/characters/ClipPoses.h"

#include <cmath>

namespace fc {

using namespace poses;

namespace {

// Callers pass leans from -1 to 1, with 0 for upright. Forward 1 bends the spine to 25 and brings
// the arms to -40; forward -1 gives -5 and 0.
Pose onBoard(float forward, float side) {
    // Side-on stance, knees soft; leaning shifts the hips and arms.
    Pose p;
    p.set(B::Hips, {0, 70, side * 10});
    // The spine's -60 and the head's -10 cancel the hips' 70, so the rider looks ahead while
    // standing sideways.
    p.set(B::Spine, {10 + forward * 15, -60, 0}).set(B::Head, {0, -10, 0});
    p.set(B::LeftUpperLeg, {-30, 0, -12}).set(B::LeftLowerLeg, {45, 0, 0});
    p.set(B::RightUpperLeg, {-10, 0, 12}).set(B::RightLowerLeg, {35, 0, 0});
    p.both(B::LeftFoot, {-10, 0, 0});
    p.both(B::LeftUpperArm, {-20 - 20 * forward, 0, -40 - 15 * side});
    p.both(B::LeftLowerArm, {-25, 0, 0});
    return p;
}

// Starts from stand() and overrides the arms, thighs, spine and head; it serves both as a held
// pose and as the start of "fly_up".
Pose handsOnHips() {
    Pose p = stand();
    p.both(B::LeftUpperArm, {5, 0, -40});
    p.both(B::LeftLowerArm, {-100, -40, 0});
    p.set(B::LeftUpperLeg, {0, 0, -8}).set(B::RightUpperLeg, {0, 0, 8});
    p.set(B::Spine, {-3, 0, 0}).set(B::Head, {-8, 0, 0});
    return p;
}

// Makes a looping clip that does not move: the same pose at both ends leaves no seam at the wrap.
// `length` therefore changes only the clip's duration, not its look.
AnimationClip held(const char* name, float length, const Pose& p) {
    return ClipBuilder(name, length, true).key(0, p).key(1, p).build();
}

} // namespace

// Appends to `out` in a fixed order and leaves what is already there untouched.
void addPeopleClips(std::vector<AnimationClip>& out) {
    Pose passenger = seated();
    passenger.both(B::LeftUpperArm, {-25, 0, -5});
    passenger.both(B::LeftLowerArm, {-50, 0, 0});
    out.push_back(held("sit_passenger", 2.0f, passenger));
    for (int side = 0; side < 2; ++side) {
        // Left and right exits differ only in the sign of the turn: the hips go 0, 45, 90 to one
        // side or the other.
        const float turn = side == 0 ? -90.0f : 90.0f;
        Pose out1 = seated(), step = stand();
        out1.set(B::Hips, {0, turn * 0.5f, 0});
        step.set(B::Hips, {0, turn, 0});
        // The left leg makes the step in both exits. It is lifted at 0.7 of the clip, when the
        // turn is already complete, and `done` repeats that turn so the hips stay put while the
        // foot comes down.
        step.set(B::LeftUpperLeg, {-60, 0, -10}).set(B::LeftLowerLeg, {70, 0, 0});
        Pose done = stand();
        done.set(B::Hips, {0, turn, 0});
        out.push_back(ClipBuilder(side == 0 ? "police_exit_left" : "police_exit_right", 1.3f, false)
                          .key(0, seated())
                          .key(0.35f, out1)
                          .key(0.7f, step)
                          .key(1, done)
                          .build());
    }
    out.push_back(ClipBuilder("wave_help", 1.0f, true)
                      .cycle(8,
                             [](float ph) {
                                 Pose p = stand();
                                 const float s = std::sin(kTau * ph);
                                 // The raised arms swing between -130 and -170 as the forearms go
                                 // from -35 to -5, so the elbows straighten when the arms are at
                                 // their -170 end.
                                 p.both(B::LeftUpperArm, {-10, 0, -150 - 20 * s});
                                 p.both(B::LeftLowerArm, {-20 + 15 * s, 0, 0});
                                 p.set(B::Head, {-15, 0, 0});
                                 return p;
                             })
                      .build());
    out.push_back(ClipBuilder("cower", 1.2f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = crouch();
                                 p.both(B::LeftUpperArm, {-100, 0, -20});
                                 p.both(B::LeftLowerArm, {-120, 0, 0});
                                 // Trembles around the spine angle of crouch(); set() here would
                                 // throw that bend away.
                                 p.add(B::Spine, {3 * std::sin(kTau * ph), 0, 0});
                                 return p;
                             })
                      .build());
    out.push_back(held("selection_idle", 2.0f, handsOnHips()));
    {
        Pose up = soar();
        // Clears the hips rotation that soar() brings, leaving the body upright with one arm
        // raised and the other at the side.
        up.set(B::Hips, {0, 0, 0});
        up.set(B::RightUpperArm, {-175, 0, 5}).set(B::LeftUpperArm, {0, 0, -15});
        up.set(B::Neck, {0, 0, 0}).set(B::Head, {-20, 0, 0});
        // Lifts the hips 0.3 m. The pose is keyed at 0.6 and again at 1, so the clip ends on a
        // steady hold instead of looping back to the ground.
        up.hips = {0, 0.3f, 0};
        out.push_back(ClipBuilder("fly_up", 1.0f, false)
                          .key(0, handsOnHips())
                          .key(0.3f, crouch())
                          .key(0.6f, up)
                          .key(1, up)
                          .build());
    }

    out.push_back(ClipBuilder("board_idle", 1.6f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = onBoard(0, 0);
                                 // A bob of 2 cm either way that is 0 at both ends of the cycle,
                                 // so the loop joins.
                                 p.hips.y = -0.02f * std::sin(kTau * ph);
                                 return p;
                             })
                      .build());
    const struct {
        const char* name;
        // Each entry leans fully along one axis and not at all along the other; a new held lean
        // needs only another row.
        float forward, side;
    } leans[] = {{"board_forward", 1, 0},
                 {"board_back", -1, 0},
                 {"board_left", 0, -1},
                 {"board_right", 0, 1}};
    for (const auto& l : leans)
        out.push_back(held(l.name, 1.0f, onBoard(l.forward, l.side)));
    Pose tuck = onBoard(0, 0);
    // Evens out the uneven stance of the legs for the tuck. The clip starts and ends on the plain
    // board pose and reaches this one at 0.32 s.
    tuck.both(B::LeftUpperLeg, {-70, 0, -10});
    tuck.both(B::LeftLowerLeg, {110, 0, 0});
    out.push_back(ClipBuilder("board_jump", 0.8f, false)
                      .key(0, onBoard(0, 0))
                      .key(0.4f, tuck)
                      .key(1, onBoard(0, 0))
                      .build());
    Pose fling = onBoard(0, 0);
    // Only the right arm leaves the riding pose, so legs and hips stay planted on the board
    // through the throw.
    fling.set(B::RightUpperArm, {-90, 0, 10}).set(B::RightLowerArm, {0, 0, 0});
    out.push_back(ClipBuilder("board_throw", 1.0f, false)
                      .key(0, onBoard(0, 0))
                      .key(0.4f, fling)
                      .key(1, onBoard(0, 0))
                      .build());
    // Steps from -1 straight to 1, skipping the upright 0.
    for (int side = -1; side <= 1; side += 2) {
        Pose lean = astride();
        lean.set(B::Hips, {0, 0, static_cast<float>(side) * -15});
        // Added to the spine of astride(), on top of the hips' roll: side -1 gives 15 at the hips
        // plus 10 more at the spine.
        lean.add(B::Spine, {0, 0, static_cast<float>(side) * -10});
        out.push_back(held(side < 0 ? "bike_lean_left" : "bike_lean_right", 1.0f, lean));
    }
}

} // namespace fc
