#pragma once
// Keyframed clips made from whole-body poses. A pose names bone rotations (Euler degrees,
// local, zero = the standing rest pose) and, unless it says otherwise, keeps the lower foot
// on the ground by setting the hips' height from the leg angles.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/HumanBone.h"

#include <functional>
#include <map>
#include <string>

namespace fc {

struct Pose {
    std::map<std::string, Vec3> rot; // bone (or object) name -> Euler degrees
    Vec3 hips{0};                    // added to the hips' rest (or grounded) position
    bool grounded = true;

    Pose& set(HumanBone bone, Vec3 euler);
    Pose& set(const std::string& bone, Vec3 euler);
    // Adds to what the pose already has for that bone.
    Pose& add(HumanBone bone, Vec3 euler);
    // Sets a left bone and its right twin, mirrored (x kept, y and z negated).
    Pose& both(HumanBone leftBone, Vec3 leftEuler);
    Vec3 get(HumanBone bone) const;
    // The same pose seen in a mirror across the body's middle: left and right bones trade
    // places, and every rotation keeps its pitch with yaw and roll negated.
    Pose mirrored() const;
};

// Height of the hips above the ground when the leg with that thigh and knee pitch stands on
// its foot (the reference skeleton; straight legs give the rest height).
float legHeight(float thighPitch, float kneePitch);

class ClipBuilder {
public:
    ClipBuilder(std::string name, float length, bool loop);

    // A key at normalised time `t`.
    ClipBuilder& key(float t, const Pose& pose);
    // `samples` keys over one loop from `poseAt(phase)`, phase 0..1, closed by the first
    // pose again at the end so the loop has no seam.
    ClipBuilder& cycle(int samples, const std::function<Pose(float)>& poseAt);
    ClipBuilder& event(float t, std::string function, OpArg arg = {});

    AnimationClip build() const;

private:
    struct Key {
        float t;
        Pose pose;
    };
    std::string name_;
    float length_;
    bool loop_;
    std::vector<Key> keys_;
    std::vector<AnimationEvent> events_;
};

} // namespace fc
