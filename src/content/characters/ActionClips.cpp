// The hero's powers and moves: rope, launcher flight, ice, eye fire, climbing, guns,
// vehicles, the transformation and conversation.
#include "content/characters/ClipPoses.h"

#include <cmath>
#include <string>
#include <utility>

namespace fc {

using namespace poses;

namespace {

// One flight pose for a given sway. The hips and cape swing with it and the right thigh swings
// against it, while the arms keep fixed angles so the grip on the rope does not wander. rope_fly
// passes 6 * sin, so the hips pitch between -36 and -24 degrees.
Pose ropeFly(float sway) {
    Pose p;
    // Pitched 60 degrees up the rope, the right hand on it ahead.
    p.set(B::Hips, {-30 + sway, 0, 0});
    p.set(B::RightUpperArm, {-175, 0, 5}).set(B::RightLowerArm, {-5, 0, 0});
    p.set(B::LeftUpperArm, {-120, 0, -30}).set(B::LeftLowerArm, {-60, 0, 0});
    p.both(B::LeftUpperLeg, {-25, 0, -4});
    p.both(B::LeftLowerLeg, {45, 0, 0});
    p.set(B::RightUpperLeg, {-5 - sway, 0, 4});
    p.set("Cape", {60 + sway, 0, 0});
    p.grounded = false;
    return p;
}

// One pose of a climbing cycle; `dir` picks which swings take part. With (0, 1, 0) and s = 1 the
// left arm goes to -180 and the right to -150, and the thighs to 5 and -45. Going down only flips
// the sign of s, so climb_down is climb_up half a cycle later, and left and right are related in
// the same way.
Pose climbStep(float ph, Vec3 dir) {
    Pose p = hang();
    const float s = std::sin(kTau * ph);
    // Hands reach in turn along the climbing direction; legs push.
    p.set(B::LeftUpperArm, {-165 - 15 * dir.y * s, 0, -15 - 20 * dir.x * s});
    p.set(B::RightUpperArm, {-165 + 15 * dir.y * s, 0, 15 - 20 * dir.x * s});
    p.set(B::LeftUpperLeg, {-20 + 25 * dir.y * s, 0, 10 * dir.x * s});
    p.set(B::RightUpperLeg, {-20 - 25 * dir.y * s, 0, 10 * dir.x * s});
    p.both(B::LeftLowerLeg, {40, 0, 0});
    // The offset swings equally to both sides of zero, so this pose adds sway but no net travel
    // along the wall.
    p.hips = Vec3(0.05f * dir.x * s, 0.04f * dir.y * s, 0);
    return p;
}

// Opposite changes to the two arms, as hands move on a wheel: a steer of 6 turns the left upper
// arm by 6 and the right by -6, on top of the seated pose.
Pose driving(float steer) {
    Pose p = seated();
    p.add(B::LeftUpperArm, {steer, 0, 0});
    p.add(B::RightUpperArm, {-steer, 0, 0});
    return p;
}

// The gesture mixes a slow swing (s) with one twice as fast (s2), so the head nods twice for each
// turn from side to side. Both complete whole cycles as ph goes from 0 to 1, so the loop closes.
Pose talk(float ph) {
    Pose p = stand();
    const float s = std::sin(kTau * ph), s2 = std::sin(kTau * 2 * ph);
    p.set(B::RightUpperArm, {-30 - 15 * s, 0, 15}).set(B::RightLowerArm, {-70 + 20 * s2, 0, 0});
    p.set(B::LeftUpperArm, {-15 + 10 * s2, 0, -12}).set(B::LeftLowerArm, {-50, 0, 0});
    p.set(B::Head, {3 * s2, 10 * s, 0});
    return p;
}

} // namespace

// Appends the clips to the end of `out` and leaves what is already there alone; nothing here
// checks for a name used twice. Key times run from 0 to 1 whatever the clip's length, so changing
// a length stretches its poses with it. Clips built with `true` end in the pose they start from.
void addActionClips(std::vector<AnimationClip>& out) {
    // Both poses are copies of stand(), so joints not named here stay as they are when standing.
    // The spine turns from 20 to -15 degrees between them, putting the body behind the throw.
    Pose windUp = stand(), release = stand();
    windUp.set(B::RightUpperArm, {-150, 0, 40}).set(B::RightLowerArm, {-90, 0, 0});
    windUp.set(B::Spine, {-10, 20, 0});
    release.set(B::RightUpperArm, {-120, -10, 0}).set(B::RightLowerArm, {0, 0, 0});
    release.set(B::Spine, {10, -15, 0});
    // The repeated release pose holds the arm out for the last 0.18 s. The clip does not come back
    // to standing, so whatever follows starts from the outstretched arm.
    out.push_back(ClipBuilder("rope_throw", 0.6f, false)
                      .key(0, stand())
                      .key(0.4f, windUp)
                      .key(0.7f, release)
                      .key(1, release)
                      .build());
    out.push_back(ClipBuilder("rope_fly", 0.8f, true)
                      .cycle(4, [](float ph) { return ropeFly(6 * std::sin(kTau * ph)); })
                      .build());
    out.push_back(ClipBuilder("launcher_fly", 0.6f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = soar();
                                 // The hips roll 3 degrees either way at a steady pitch of 70; one
                                 // arm points ahead and the other trails.
                                 p.set(B::Hips, {70, 0, 3 * std::sin(kTau * ph)});
                                 p.set(B::RightUpperArm, {-170, 0, 5});
                                 p.set(B::LeftUpperArm, {10, 0, -20});
                                 return p;
                             })
                      .build());

    // The gather takes 0.42 s and the push only 0.18 s, which makes the throw snap. The push is
    // then held from 0.6 s to 0.96 s before the return to standing.
    Pose gather = stand(), push = stand();
    gather.both(B::LeftUpperArm, {-40, 30, -10});
    gather.both(B::LeftLowerArm, {-100, 0, 0});
    gather.set(B::Spine, {-5, 30, 0});
    push.both(B::LeftUpperArm, {-85, 20, 0});
    push.both(B::LeftLowerArm, {-5, 0, 0});
    push.both(B::LeftHand, {-60, 0, 0});
    push.set(B::Spine, {12, 0, 0});
    // The knee bends back by as much as the thigh swings forward, so the shin stays about upright
    // in the forward step. The stare pose below uses the same balance with 15 degrees.
    push.set(B::LeftUpperLeg, {-25, 0, -4}).set(B::LeftLowerLeg, {25, 0, 0});
    out.push_back(ClipBuilder("ice_throw", 1.2f, false)
                      .key(0, stand())
                      .key(0.35f, gather)
                      .key(0.5f, push)
                      .key(0.8f, push)
                      .key(1, stand())
                      .build());
    Pose stare = stand();
    stare.both(B::LeftUpperArm, {-20, 0, -35});
    stare.both(B::LeftLowerArm, {-135, 0, 0});
    stare.set(B::Spine, {8, 0, 0}).set(B::Head, {-5, 0, 0});
    stare.set(B::LeftUpperLeg, {-15, 0, -5}).set(B::LeftLowerLeg, {15, 0, 0});
    // Two equal keys make a still pose that can loop for as long as needed; armed_idle and the car
    // seat clips do the same.
    out.push_back(ClipBuilder("eye_fire", 1.0f, true).key(0, stare).key(1, stare).build());

    // Climbing.
    out.push_back(ClipBuilder("climb_start", 0.5f, false)
                      .key(0, stand())
                      .key(1, hang())
                      .event(0.1f, "PlayerEnterClimb")
                      .build());
    out.push_back(ClipBuilder("climb_idle", 1.6f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = hang();
                                 // A sway of 2 degrees either way keeps the hanging body from
                                 // looking frozen.
                                 p.add(B::Spine, {2 * std::sin(kTau * ph), 0, 0});
                                 return p;
                             })
                      .build());
    // The directions are unit steps in x and y, which climbStep uses as switches for its swings. A
    // diagonal entry would combine both sets.
    const struct {
        const char* name;
        Vec3 dir;
    } moves[] = {{"climb_up", {0, 1, 0}},
                 {"climb_down", {0, -1, 0}},
                 {"climb_left", {-1, 0, 0}},
                 {"climb_right", {1, 0, 0}}};
    // The lambda copies the direction, so the function does not depend on the loop's reference to
    // the table entry.
    for (const auto& m : moves)
        out.push_back(ClipBuilder(m.name, 0.9f, true)
                          .cycle(8, [d = m.dir](float ph) { return climbStep(ph, d); })
                          .build());
    // The halfway pose of climbing over the edge: a crouch with the hips moved by hand 0.4 up and
    // 0.3 along z, which bridges the hang and the stand.
    Pose mantle = crouch();
    mantle.both(B::LeftUpperArm, {-20, 0, -15});
    mantle.hips = {0, 0.4f, 0.3f};
    mantle.grounded = false;
    // PlayerExitClimb comes late here, once the body is nearly standing, but close to the start in
    // flip_exit. Code that reacts to it has to cope with both timings.
    out.push_back(ClipBuilder("climb_exit", 1.0f, false)
                      .key(0, hang())
                      .key(0.5f, mantle)
                      .key(1, stand())
                      .event(0.9f, "PlayerExitClimb")
                      .build());
    {
        // A backward somersault away from the wall. The hips turn 110 degrees from -90 to -200,
        // and from there the short way to upright is another 160 degrees in the same direction.
        // Stopping short of -180 would make the short way back an unwinding of the flip.
        Pose back = hang(), over = hang();
        back.set(B::Hips, {-90, 0, 0});
        over.set(B::Hips, {-200, 0, 0});
        back.both(B::LeftUpperLeg, {-90, 0, 0});
        back.both(B::LeftLowerLeg, {120, 0, 0});
        out.push_back(ClipBuilder("flip_exit", 0.8f, false)
                          .key(0, hang())
                          .key(0.35f, back)
                          .key(0.7f, over)
                          .key(1, stand())
                          .event(0.1f, "PlayerExitClimb")
                          .build());
    }
    {
        // Starts and ends in the hang pose, with a crouch to gather and a stretch upwards between.
        // The stretch raises the hips by 0.5 within the pose, apart from the lift track added
        // below.
        Pose spring = crouch(), reachUp = hang();
        reachUp.hips = {0, 0.5f, 0};
        AnimationClip jumpUp = ClipBuilder("building_jump_up", 0.8f, false)
                                   .key(0, hang())
                                   .key(0.3f, spring)
                                   .key(0.7f, reachUp)
                                   .key(1, hang())
                                   .build();
        // Root motion lifts the body over the roof line before the impulses throw it onto
        // the roof; the wall would swallow a push from below it.
        AnimationTrack lift;
        // Rises 2.2 in the first 0.25 s, then gains only 0.1 more height while moving 0.5 along z,
        // so height comes before the move over the edge. These times end at 0.8, the clip's
        // length, and do not scale with it as the builder's keys do; change both together.
        lift.positions = {{0, {0, 0, 0}}, {0.25f, {0, 2.2f, 0.1f}}, {0.8f, {0, 2.3f, 0.6f}}};
        // Added after build() to the finished clip, beside the tracks the builder made. `lift` is
        // moved from here and must not be read afterwards.
        jumpUp.tracks.push_back(std::move(lift));
        out.push_back(std::move(jumpUp));
    }
    out.push_back(ClipBuilder("wall_jump_fly", 0.8f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = soar();
                                 // The pitch stays between 25 and 35 degrees, far flatter than the
                                 // 70 of launcher_fly, with both arms raised.
                                 p.set(B::Hips, {30 + 5 * std::sin(kTau * ph), 0, 0});
                                 p.both(B::LeftUpperArm, {-150, 0, -30});
                                 return p;
                             })
                      .build());

    // Guns (upper-body layer) and picking one up.
    out.push_back(ClipBuilder("armed_idle", 1.5f, true).key(0, aim()).key(1, aim()).build());
    {
        // Both start from aim(), so `tilted` differs from it only in the right hand and the left
        // upper arm. The lowered pose is held from 0.35 s to 0.84 s, time for the left hand to
        // work on the gun.
        Pose lowered = aim(), tilted = aim();
        lowered.set(B::RightUpperArm, {-45, -20, 0}).set(B::RightLowerArm, {-50, 0, 0});
        lowered.set(B::LeftUpperArm, {-20, 20, 0}).set(B::LeftLowerArm, {-90, 0, 0});
        tilted.set(B::RightHand, {0, 0, 40}).set(B::LeftUpperArm, {-60, 40, 0});
        out.push_back(ClipBuilder("reload", 1.4f, false)
                          .key(0, aim())
                          .key(0.25f, lowered)
                          .key(0.6f, lowered)
                          .key(0.75f, tilted)
                          .key(1, aim())
                          .event(0.8f, "reload")
                          .build());
        // Only the left arm leaves the aim, so the right keeps the gun pointed while the bolt is
        // pulled.
        Pose bolt = aim();
        bolt.set(B::LeftUpperArm, {-50, 10, 0}).set(B::LeftLowerArm, {-100, 0, 0});
        out.push_back(ClipBuilder("pullbolt", 0.8f, false)
                          .key(0, aim())
                          .key(0.4f, bolt)
                          .key(1, aim())
                          .event(0.5f, "bulletcasing")
                          .build());
    }
    out.push_back(
        ClipBuilder("pickup", 0.9f, false)
            .key(0, stand())
            .key(0.45f,
                 [] {
                     // The lambda is called on the spot, so the key receives a finished pose: a
                     // crouch with the right arm stretched straight down towards the item.
                     Pose p = crouch();
                     p.set(B::RightUpperArm, {-40, 0, 10}).set(B::RightLowerArm, {0, 0, 0});
                     return p;
                 }())
            .key(1, stand())
            .build());

    // Vehicles.
    {
        // The shared halfway pose for getting in and out on one side: left leg raised, body bent
        // forward. mirrored() supplies the other side, so an edit here changes all four clips.
        Pose step = stand();
        step.set(B::LeftUpperLeg, {-80, 0, -15}).set(B::LeftLowerLeg, {80, 0, 0});
        step.set(B::Spine, {25, 0, 0});
        step.set(B::LeftUpperArm, {-80, 0, -20});
        // The right-hand twins get in and out through a door on the car's right.
        for (auto [suffix, side] : {std::pair{"", step}, std::pair{"_right", step.mirrored()}}) {
            // The std::string is needed for the join, since two C strings cannot be added. The
            // empty suffix keeps the plain name for the unmirrored side.
            out.push_back(ClipBuilder(std::string("car_get_in") + suffix, 1.2f, false)
                              .key(0, stand())
                              .key(0.4f, side)
                              .key(1, seated())
                              .build());
            out.push_back(ClipBuilder(std::string("car_get_out") + suffix, 1.0f, false)
                              .key(0, seated())
                              .key(0.5f, side)
                              .key(1, stand())
                              .build());
        }
        // Seat heights either side of the usual one, laid over the seated clips by the "Seat"
        // layer: low seats stretch the legs forward, high ones drop the feet to the floor.
        Pose low, high;
        // Built on an empty Pose rather than seated(), naming only the legs and hips, so the arms
        // that car_sit moves are not set here.
        low.both(B::LeftUpperLeg, {-75, 0, -5}).both(B::LeftLowerLeg, {45, 0, 0});
        low.grounded = false;
        low.hips = {0, -0.58f, 0};
        high.both(B::LeftUpperLeg, {-80, 0, -5}).both(B::LeftLowerLeg, {100, 0, 0});
        high.grounded = false;
        // The high seat puts the hips 0.28 above the low one (-0.3 against -0.58), and the knees
        // bend 100 degrees instead of 45 to suit.
        high.hips = {0, -0.3f, 0};
        out.push_back(ClipBuilder("car_seat_low", 1.0f, true).key(0, low).key(1, low).build());
        out.push_back(ClipBuilder("car_seat_high", 1.0f, true).key(0, high).key(1, high).build());
        // A gentle steering motion of 6 degrees either way, so the driver does not sit frozen.
        out.push_back(ClipBuilder("car_sit", 2.0f, true)
                          .cycle(4, [](float ph) { return driving(6 * std::sin(kTau * ph)); })
                          .build());
        // The right leg swings out 60 degrees to clear the saddle. Getting in and getting out
        // share this pose and differ in the order of the keys and in length.
        Pose swing = stand();
        swing.set(B::RightUpperLeg, {-40, 0, 60}).set(B::RightLowerLeg, {30, 0, 0});
        swing.both(B::LeftUpperArm, {-70, 8, -10});
        out.push_back(ClipBuilder("bike_get_in", 1.0f, false)
                          .key(0, stand())
                          .key(0.5f, swing)
                          .key(1, astride())
                          .build());
        out.push_back(ClipBuilder("bike_get_out", 0.9f, false)
                          .key(0, astride())
                          .key(0.5f, swing)
                          .key(1, stand())
                          .build());
        out.push_back(ClipBuilder("bike_sit", 1.5f, true)
                          .cycle(4,
                                 [](float ph) {
                                     Pose p = astride();
                                     // The rider leans 3 degrees to each side around the astride
                                     // pose, with the rest of the body unchanged.
                                     p.add(B::Spine, {0, 0, 3 * std::sin(kTau * ph)});
                                     return p;
                                 })
                          .build());
    }

    // Transformation: gathering power, then bursting out with arms spread.
    {
        // The crouch is reached at 0.6 s and the burst at 1.05 s. The arms go from folded in to
        // spread wide in those 0.45 s, while the spine and head tip back and the cape flies up.
        Pose gatherIn = crouch(), burst = stand();
        gatherIn.both(B::LeftUpperArm, {-60, 30, -10});
        gatherIn.both(B::LeftLowerArm, {-120, 0, 0});
        burst.both(B::LeftUpperArm, {-10, 0, -120});
        burst.set(B::Spine, {-15, 0, 0}).set(B::Head, {-25, 0, 0});
        burst.set("Cape", {50, 0, 0});
        out.push_back(ClipBuilder("convert_hero", 1.5f, false)
                          .key(0, stand())
                          .key(0.4f, gatherIn)
                          .key(0.7f, burst)
                          .key(1, stand())
                          .build());
    }
    // talk needs finer steps than the other cycles: at each quarter of the phase s2 is zero, so
    // poses taken only there would lose the nod and the forearm's beat.
    out.push_back(ClipBuilder("talk", 3.0f, true).cycle(12, talk).build());
    // The listener's counterpart to talk, with the same 3 s length: the arms rest bent in front
    // and only the head turns, 6 degrees either way.
    out.push_back(ClipBuilder("talk_idle", 3.0f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = stand();
                                 p.set(B::Head, {0, 6 * std::sin(kTau * ph), 0});
                                 p.both(B::LeftUpperArm, {-10, 20, -10});
                                 p.both(B::LeftLowerArm, {-80, 0, 0});
                                 return p;
                             })
                      .build());
}

} // namespace fc
