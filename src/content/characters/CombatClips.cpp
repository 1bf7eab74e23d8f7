// Punches, kicks, air attacks, dodging, being hit, dying; the enemies' fighting clips.
#include "content/characters/ClipPoses.h"

#include <cmath>

namespace fc {

using namespace poses;

namespace {

// Built on guard(), so the bones not named here keep the fighting stance. The spine turns from
// guard's -15 to -30 degrees of yaw, which brings the right shoulder forward, and the head's +30
// cancels it so the face stays on the target.
Pose straightRight() {
    Pose p = guard();
    p.set(B::RightUpperArm, {-88, -8, 0}).set(B::RightLowerArm, {-5, 0, 0});
    p.set(B::Spine, {10, -30, 0}).set(B::Head, {-5, 30, 0});
    p.set(B::RightUpperLeg, {15, 0, 4}).set(B::RightLowerLeg, {10, 0, 0});
    return p;
}

// The mirror idea of straightRight(): the spine yaws +20 to push the left shoulder forward and the
// head yaws -20 back. The legs stay as guard() left them.
Pose straightLeft() {
    Pose p = guard();
    p.set(B::LeftUpperArm, {-88, 8, 0}).set(B::LeftLowerArm, {-5, 0, 0});
    p.set(B::Spine, {10, 20, 0}).set(B::Head, {-5, -20, 0});
    return p;
}

// `height` is the thigh's pitch in degrees, not a distance: 90 is level, so 110 kicks above the
// hip and 80 a little below it. The pose stays grounded, so the hips follow the standing left leg.
Pose frontKick(float height) {
    Pose p = guard();
    p.set(B::RightUpperLeg, {-height, 0, 5}).set(B::RightLowerLeg, {10, 0, 0});
    p.set(B::RightFoot, {30, 0, 0});
    p.set(B::LeftUpperLeg, {5, 0, -4}).set(B::LeftLowerLeg, {10, 0, 0});
    p.set(B::Spine, {-15, 0, 0});
    return p;
}

// `left` picks the kicking leg while the other one tucks up; `spin` is the yaw of the whole body
// in degrees. With `grounded` off, the 0.35 lift counts from the hips' rest height, whatever the
// legs do.
Pose airKick(bool left, float spin) {
    Pose p = guard();
    const B thigh = left ? B::LeftUpperLeg : B::RightUpperLeg;
    const B shin = left ? B::LeftLowerLeg : B::RightLowerLeg;
    const B other = left ? B::RightUpperLeg : B::LeftUpperLeg;
    const B otherShin = left ? B::RightLowerLeg : B::LeftLowerLeg;
    p.set(thigh, {-90, 0, left ? -25.0f : 25.0f}).set(shin, {5, 0, 0});
    p.set(other, {-60, 0, 0}).set(otherShin, {110, 0, 0});
    p.set(B::Hips, {0, spin, 0});
    p.set(B::Spine, {-20, 0, 0});
    p.grounded = false;
    p.hips = {0, 0.35f, 0};
    return p;
}

// The airborne start and end of the jump attacks. Both legs get the same tuck, replacing guard's
// staggered stance.
Pose gathered() {
    Pose p = guard();
    p.both(B::LeftUpperLeg, {-60, 0, -5});
    p.both(B::LeftLowerLeg, {100, 0, 0});
    p.grounded = false;
    p.hips = {0, 0.25f, 0};
    return p;
}

// `amount` scales each angle set here. At 1 the spine tips back 15 degrees and the head 25; a
// negative amount reverses them, so -0.6 gives +9 and +15, a fold forward.
Pose recoil(float amount) {
    Pose p = stand();
    p.set(B::Spine, {-15 * amount, 0, 0}).set(B::Chest, {-10 * amount, 0, 0});
    p.set(B::Head, {-25 * amount, 0, 0});
    p.both(B::LeftUpperArm, {-30 * amount, 0, -35 * amount});
    p.both(B::LeftLowerArm, {-50 * amount, 0, 0});
    p.set(B::LeftUpperLeg, {-15 * amount, 0, 0}).set(B::LeftLowerLeg, {20 * amount, 0, 0});
    return p;
}

// Lying on the back, limbs loose; the hips a hand above the ground.
Pose lying() {
    Pose p;
    p.set(B::Hips, {-90, 0, 0});
    p.both(B::LeftUpperArm, {10, 0, -60});
    p.both(B::LeftLowerArm, {-20, 0, 0});
    p.set(B::LeftUpperLeg, {-10, 0, -8}).set(B::RightUpperLeg, {-25, 0, 10});
    p.set(B::RightLowerLeg, {30, 0, 0});
    p.set(B::Head, {-10, 20, 0});
    p.grounded = false;
    // The offset is added to the hips' rest height, so subtracting that height leaves them exactly
    // 0.13 above the ground.
    p.hips = {0, 0.13f - kHipsRestHeight, 0};
    return p;
}

// Keeps crouch's deep knees and grounding, so the hips sink with the legs, but tips the spine back
// 10 degrees where crouch() leans it forward 30.
Pose buckled() {
    Pose p = crouch();
    p.set(B::Spine, {-10, 0, 0}).set(B::Head, {-30, 0, 0});
    p.both(B::LeftUpperArm, {-20, 0, -40});
    return p;
}

Pose block() {
    Pose p = guard();
    p.both(B::LeftUpperArm, {-70, 0, -5});
    p.both(B::LeftLowerArm, {-120, 30, 0});
    p.set(B::Head, {10, 0, 0});
    return p;
}

// Key times are fractions of the length: punch_right lands at 0.35 of 0.55 s, about 0.19 s. The
// clip doesn't loop and has no events; callers add those, and must repeat the same `hitAt` for the
// event to meet the pose.
AnimationClip strike(const char* name, float length, const Pose& windUp, const Pose& hit,
                     float hitAt, const Pose& back) {
    return ClipBuilder(name, length, false).key(0, windUp).key(hitAt, hit).key(1, back).build();
}

} // namespace

void addCombatClips(std::vector<AnimationClip>& out) {
    out.push_back(ClipBuilder("fight_idle", 1.0f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = guard();
                                 // Four samples give |sin| values of 0, 1, 0, 1, so the body dips
                                 // 2 cm twice per loop. The dip is added to the grounded height.
                                 p.hips.y = -0.02f * std::abs(std::sin(kTau * ph));
                                 return p;
                             })
                      .build());
    // The hero's combo: each strike names its trail bone first, then lands its hit.
    auto heroStrike = [&](AnimationClip c, int trail, const char* hitOp, float hitAt) {
        // Inserted at the front because 0.05 comes before each hit time used below, which keeps
        // the list in time order. A null `hitOp` leaves out the strike's own event, but HitEvent
        // is still sent.
        c.events.insert(c.events.begin(), {0.05f, "SetTrailParent", OpArg(int32_t{trail})});
        if (hitOp) c.events.push_back({hitAt, hitOp, {}});
        c.events.push_back({hitAt, "HitEvent", {}});
        out.push_back(std::move(c));
    };
    heroStrike(strike("punch_right", 0.55f, guard(), straightRight(), 0.35f, guard()), 0, "Rpunch",
               0.35f);
    heroStrike(strike("punch_left", 0.5f, guard(), straightLeft(), 0.35f, guard()), 1, "Lpunch",
               0.35f);
    heroStrike(strike("punch_up", 0.7f, guard(), frontKick(110), 0.4f, guard()), 2, "uppunch",
               0.4f);
    heroStrike(strike("air_kick", 0.7f, gathered(), airKick(false, 0), 0.45f, gathered()), 2,
               nullptr, 0.45f);
    {
        ClipBuilder spin("air_kick2", 0.75f, false);
        // The yaw climbs by 120 degrees per key, each step less than half a turn, so the direction
        // of the spin stays clear. The last kick's 360 faces the same way as the 0 of gathered().
        // The hit falls on the middle kick.
        spin.key(0, gathered()).key(0.25f, airKick(true, 120)).key(0.45f, airKick(true, 240));
        spin.key(0.7f, airKick(true, 360)).key(1, gathered());
        heroStrike(spin.build(), 4, nullptr, 0.45f);
    }
    // Borrows airKick's lift and tucked left leg, then swings the kicking leg back from -90 to 20
    // degrees and throws the right arm forward.
    Pose superman = airKick(false, 0);
    superman.set(B::RightUpperLeg, {20, 0, 0}).set(B::RightLowerLeg, {60, 0, 0});
    superman.set(B::RightUpperArm, {-95, -5, 0}).set(B::RightLowerArm, {0, 0, 0});
    superman.set(B::Spine, {25, 0, 0});
    heroStrike(strike("air_punch", 0.6f, gathered(), superman, 0.4f, gathered()), 0, nullptr, 0.4f);
    {
        ClipBuilder flipKick("air_kick3", 0.8f, false);
        Pose a = airKick(false, 0), b = airKick(false, 0);
        // Negative hip pitch tips the whole body backwards: 60 degrees at the first kick key, then
        // 150, nearly upside down, at the moment of the hit.
        a.set(B::Hips, {-60, 0, 0});
        b.set(B::Hips, {-150, 0, 0});
        flipKick.key(0, gathered()).key(0.3f, a).key(0.5f, b).key(1, gathered());
        heroStrike(flipKick.build(), 3, nullptr, 0.5f);
    }
    {
        Pose up = gathered();
        up.both(B::LeftUpperArm, {-170, 0, -10});
        up.hips.y = 0.5f;
        // Based on crouch(), so this pose is grounded while `up` is airborne. It is keyed twice,
        // at 0.55 and 0.8, to hold the landing for about 0.23 s; the hit falls on the first of the
        // two.
        Pose slam = crouch();
        slam.set(B::RightUpperArm, {-20, 0, 5}).set(B::RightLowerArm, {0, 0, 0});
        slam.set(B::Spine, {45, 0, 0});
        heroStrike(ClipBuilder("ground_punch", 0.9f, false)
                       .key(0, guard())
                       .key(0.3f, up)
                       .key(0.55f, slam)
                       .key(0.8f, slam)
                       .key(1, guard())
                       .build(),
                   0, nullptr, 0.55f);
    }
    Pose duck = guard();
    duck.set(B::Spine, {-15, 0, 25}).set(B::Head, {0, 0, -15});
    duck.set(B::LeftUpperLeg, {-30, 0, -20}).set(B::LeftLowerLeg, {50, 0, 0});
    out.push_back(
        ClipBuilder("dodge", 0.5f, false).key(0, guard()).key(0.35f, duck).key(1, guard()).build());
    out.push_back(ClipBuilder("hit", 0.5f, false)
                      .key(0, guard())
                      .key(0.2f, recoil(1))
                      .key(1, guard())
                      .build());
    out.push_back(ClipBuilder("death", 1.4f, false)
                      .key(0, recoil(0.5f))
                      .key(0.3f, buckled())
                      .key(0.7f,
                           [] {
                               // A halfway pose for the fall: the hips are 0.48 above the ground
                               // and pitched 50 degrees back, between the buckled knees and lying
                               // flat.
                               Pose p = lying();
                               p.hips.y += 0.35f;
                               p.set(B::Hips, {-50, 0, 0});
                               return p;
                           }())
                      .key(1, lying())
                      .build());
    // Holds the pose in which "death" ends, so going from one to the other causes no jump. Both
    // keys are equal, so the loop is still.
    out.push_back(ClipBuilder("dead", 1.0f, true).key(0, lying()).key(1, lying()).build());

    // Enemies: their own copies with the events their scripts listen to.
    out.push_back(ClipBuilder("block", 1.0f, true).key(0, block()).key(1, block()).build());
    {
        AnimationClip c = strike("enemy_punch", 0.6f, guard(), straightRight(), 0.4f, guard());
        c.events.push_back({0.4f, "HitEvent", {}});
        out.push_back(std::move(c));
    }
    {
        Pose windUp = guard(), release = straightRight();
        // The arm is cocked overhead at -150 degrees and is straight again at 0.5, the same moment
        // as FireProjectile, 0.4 s into the clip.
        windUp.set(B::RightUpperArm, {-150, 0, 20}).set(B::RightLowerArm, {-60, 0, 0});
        AnimationClip c = strike("enemy_throw", 0.8f, windUp, release, 0.5f, guard());
        c.events.push_back({0.5f, "FireProjectile", {}});
        out.push_back(std::move(c));
    }
    {
        AnimationClip c = strike("gun_punch", 0.7f, guard(), straightRight(), 0.4f, guard());
        // These clips open a damage window around the blow instead of sending one HitEvent. For
        // gun_punch it runs from 0.175 s to 0.42 s, with the arm fully out at 0.28 s.
        c.events = {{0.25f, "EnableHandDamage", {}}, {0.6f, "DisableHandDamage", {}}};
        out.push_back(std::move(c));
        AnimationClip k = strike("gun_kick", 0.8f, guard(), frontKick(80), 0.45f, guard());
        k.events = {{0.3f, "EnableLegsDamage", {}}, {0.7f, "DisableLegsDamage", {}}};
        out.push_back(std::move(k));
    }
    for (int i = 1; i <= 2; ++i) {
        // The first clip throws the body back and the second folds it forward, through the sign of
        // recoil's amount. The reopening event comes at 0.54 s of 0.6 s.
        AnimationClip c = strike(i == 1 ? "damage_1" : "damage_2", 0.6f, stand(),
                                 recoil(i == 1 ? 1.0f : -0.6f), 0.25f, stand());
        c.events = {{0, "CloseDamageColliders", {}}, {0.9f, "OpenDamageColliders", {}}};
        out.push_back(std::move(c));
    }
    {
        AnimationClip c = ClipBuilder("enemy_death", 1.4f, false)
                              .key(0, recoil(1))
                              .key(0.35f, buckled())
                              .key(1, lying())
                              .build();
        // Placed at 0.98, about 1.37 s, when the body has all but reached lying().
        c.events = {{0.98f, "CloseAnimator", {}}};
        out.push_back(std::move(c));
    }
    // An armed gangster knocked down: thrown back onto the ground, then up again (1.8 s; its
    // death waits 1.2 s of it).
    out.push_back(ClipBuilder("enemy_knockdown", 1.8f, false)
                      .key(0, recoil(1))
                      .key(0.2f, lying())
                      .key(0.6f, lying())
                      .key(0.8f, crouch())
                      .key(1, stand())
                      .build());
    out.push_back(ClipBuilder("shoot", 0.5f, true)
                      .cycle(4,
                             [](float ph) {
                                 Pose p = aim();
                                 // Of the four sampled phases only 0 is below 0.25, so there is
                                 // one kick per half-second loop. It uses add() to keep the aim:
                                 // the arm goes from -85 to -93 degrees and the chest keeps its
                                 // yaw.
                                 const float kick = ph < 0.25f ? 1.0f : 0.0f;
                                 p.add(B::RightUpperArm, {-8 * kick, 0, 0});
                                 p.add(B::Chest, {-3 * kick, 0, 0});
                                 return p;
                             })
                      .build());
}

} // namespace fc
