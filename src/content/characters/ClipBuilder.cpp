/*
 * Turns poses, given as Euler angles per bone, into animation clips. Poses are collected as keys
 * at fractions of the clip's length, in whatever order they are added, and building sorts them,
 * writes one rotation track per bone and works out the height of the hips. For grounded poses that
 * height follows from the bend of the legs, so a crouch lowers the body without the pose saying
 * so.
 */
#include "content/characters/ClipBuilder.h"

#include "content/characters/HumanoidBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace fc {

namespace {
const std::string kHips(humanBoneName(HumanBone::Hips));

HumanBone twin(HumanBone left) {
    // Left bones come right before their right twins in each group of the enum.
    switch (left) {
    case HumanBone::LeftShoulder:
        return HumanBone::RightShoulder;
    case HumanBone::LeftUpperArm:
        return HumanBone::RightUpperArm;
    case HumanBone::LeftLowerArm:
        return HumanBone::RightLowerArm;
    case HumanBone::LeftHand:
        return HumanBone::RightHand;
    case HumanBone::LeftUpperLeg:
        return HumanBone::RightUpperLeg;
    case HumanBone::LeftLowerLeg:
        return HumanBone::RightLowerLeg;
    case HumanBone::LeftFoot:
        return HumanBone::RightFoot;
    default:
        return left;
    }
}
} // namespace

Pose& Pose::set(HumanBone bone, Vec3 euler) {
    return set(std::string(humanBoneName(bone)), euler);
}

Pose& Pose::set(const std::string& bone, Vec3 euler) {
    rot[bone] = euler;
    return *this;
}

// Adds to the angles already set; a bone not yet in the pose starts from zero.
Pose& Pose::add(HumanBone bone, Vec3 euler) {
    rot[std::string(humanBoneName(bone))] += euler;
    return *this;
}

// Pitch is shared while yaw and roll change sign: (10, 20, 5) on the left becomes (10, -20, -5) on
// the right. Pass a left bone, since twin() returns others unchanged and the second set would
// overwrite the first.
Pose& Pose::both(HumanBone leftBone, Vec3 e) {
    set(leftBone, e);
    return set(twin(leftBone), Vec3(e.x, -e.y, -e.z));
}

Pose Pose::mirrored() const {
    // Returns at the first matching prefix, so "LeftHand" becomes "RightHand" and isn't swapped
    // back. Names without a side pass through.
    auto swapSide = [](const std::string& name) {
        for (auto [from, to] : {std::pair{"Left", "Right"}, std::pair{"Right", "Left"}})
            if (name.starts_with(from)) return to + name.substr(std::string_view(from).size());
        return name;
    };
    // Copied whole so that the fields not mirrored below, such as `grounded`, are kept.
    Pose m = *this;
    m.rot.clear();
    for (const auto& [bone, e] : rot)
        m.rot[swapSide(bone)] = Vec3(e.x, -e.y, -e.z);
    m.hips.x = -hips.x;
    return m;
}

Vec3 Pose::get(HumanBone bone) const {
    auto it = rot.find(std::string(humanBoneName(bone)));
    return it == rot.end() ? Vec3(0) : it->second;
}

// Height of the hips that puts this leg's foot at its rest height above the ground, with angles in
// degrees. The knee's pitch adds to the thigh's because the shin hangs from it: thigh -60 and knee
// 60 leave the shin upright and the thigh at half its vertical reach. With both at 0 the terms
// cancel to exactly kHipsRestHeight. The left leg's offsets serve both legs.
float legHeight(float thighPitch, float kneePitch) {
    const Vec3 thigh = restBoneOffset(HumanBone::LeftLowerLeg);
    const Vec3 shin = restBoneOffset(HumanBone::LeftFoot);
    const float hip = -restBoneOffset(HumanBone::LeftUpperLeg).y;
    const float ankle = kHipsRestHeight - hip + thigh.y + shin.y; // foot bone above ground
    const float a = glm::radians(thighPitch), b = glm::radians(thighPitch + kneePitch);
    return hip - thigh.y * std::cos(a) - shin.y * std::cos(b) + ankle;
}

ClipBuilder::ClipBuilder(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

ClipBuilder& ClipBuilder::key(float t, const Pose& pose) {
    keys_.push_back({std::clamp(t, 0.0f, 1.0f), pose});
    return *this;
}

// With 4 samples the keys fall at 0, 0.25, 0.5 and 0.75; the closing key at 1 repeats the pose of
// phase 0, so a loop joins without a jump.
ClipBuilder& ClipBuilder::cycle(int samples, const std::function<Pose(float)>& poseAt) {
    const int n = std::max(samples, 2);
    for (int i = 0; i < n; ++i) {
        const float phase = static_cast<float>(i) / static_cast<float>(n);
        key(phase, poseAt(phase));
    }
    return key(1, poseAt(0));
}

ClipBuilder& ClipBuilder::event(float t, std::string function, OpArg arg) {
    events_.push_back({std::clamp(t, 0.0f, 1.0f), std::move(function), std::move(arg)});
    return *this;
}

AnimationClip ClipBuilder::build() const {
    AnimationClip c;
    c.name = name_;
    c.length = length_;
    c.loop = loop_;
    std::vector<Key> keys = keys_;
    // Stable, so keys at the same time keep the order they were added in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.t < b.t; });
    // Every bone any key names gets a key at every time (zero where a pose leaves it out),
    // so poses blend as wholes.
    std::set<std::string> bones;
    for (const Key& k : keys)
        for (const auto& [bone, e] : k.pose.rot)
            bones.insert(bone);
    for (const std::string& bone : bones) {
        AnimationTrack t;
        t.bone = bone;
        for (const Key& k : keys) {
            auto it = k.pose.rot.find(bone);
            t.rotations.emplace_back(k.t * length_,
                                     fromEuler(it == k.pose.rot.end() ? Vec3(0) : it->second));
        }
        c.tracks.push_back(std::move(t));
    }
    // Searched for only after the bone tracks are complete, since a push_back may move them and
    // leave the pointer dangling.
    AnimationTrack* hips = nullptr;
    for (auto& t : c.tracks)
        if (t.bone == kHips) hips = &t;
    // No key turned the hips, but they still need a track to carry their positions.
    if (!hips) {
        c.tracks.push_back({kHips, {}, {}});
        hips = &c.tracks.back();
    }
    for (const Key& k : keys) {
        float y = kHipsRestHeight;
        if (k.pose.grounded) {
            const Vec3 l = k.pose.get(HumanBone::LeftUpperLeg),
                       r = k.pose.get(HumanBone::RightUpperLeg);
            // The leg that reaches further down carries the body; taking the lower value would
            // push its foot into the ground.
            y = std::max(legHeight(l.x, k.pose.get(HumanBone::LeftLowerLeg).x),
                         legHeight(r.x, k.pose.get(HumanBone::RightLowerLeg).x));
        }
        // The pose's own hips offset comes on top, so a grounded pose can still sway or bob.
        hips->positions.emplace_back(k.t * length_, Vec3(0, y, 0) + k.pose.hips);
    }
    // Event times stay fractions of 0..1, unlike the key times above, which are multiplied by the
    // length.
    c.events = events_;
    std::stable_sort(
        c.events.begin(), c.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return c;
}

} // namespace fc
