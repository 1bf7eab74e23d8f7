/*
 * Turns a chain of bones step by step until the aim transform faces a target. Bone names are
 * resolved once at start into a list parallel to humanBones; each late frame then computes one
 * limited target point and spends several passes rotating the bones toward it. Working after the
 * frame's updates lets the corrections build on the pose already set.
 */
#include "hero/WeaponIK.h"

#include "platform/anim/Animator.h"
#include "platform/anim/HumanBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <optional>

namespace {

constexpr float kAngleBlendSpan = 50; // degrees past the limit over which the pull completes

// The rig bone whose name is `name`, or none.
std::optional<fc::HumanBone> weaponIkBone(const std::string& name) {
    for (int i = 0; i < static_cast<int>(fc::HumanBone::Count); ++i)
        if (fc::humanBoneName(static_cast<fc::HumanBone>(i)) == name)
            return static_cast<fc::HumanBone>(i);
    return std::nullopt;
}

} // namespace

void HumanBone::describe(fc::RecordBuilder<HumanBone>& r) {
    r.field("bone", &HumanBone::bone);
    r.field("Weight", &HumanBone::Weight);
}

void WeaponIK::describe(fc::ClassBuilder<WeaponIK>& c) {
    using T = WeaponIK;
    c.field("targetTransform", &T::targetTransform);
    c.field("aimTransform", &T::aimTransform);
    c.field("iterations", &T::iterations);
    c.field("weight", &T::weight);
    c.field("humanBones", &T::humanBones);
    c.field("angleLimt", &T::angleLimt);
    c.field("distanceLimit", &T::distanceLimit);
    c.field("aimOffset", &T::aimOffset);
    c.field("startAiming", &T::startAiming);
}

void WeaponIK::onStart() {
    fc::Animator* anim = gameObject().getComponentInChildren<fc::Animator>(true);
    bones_.clear();
    for (const HumanBone& b : humanBones) {
        const auto id = weaponIkBone(b.bone);
        fc::Transform* t = anim && id ? anim->boneTransform(*id) : nullptr;
        if (!t)
            fc::logError("WeaponIK on '" + gameObject().name + "': no bone '" + b.bone +
                         "'; skipped");
        // A null is stored for a missing bone so that index i still matches humanBones[i] and its
        // weight.
        bones_.push_back(t);
    }
}

void WeaponIK::onLateFrame() {
    // GetTargetPosition and AimAtTarget use both handles unchecked, so this test is their
    // precondition.
    if (startAiming && targetTransform && aimTransform) AimAtTarget();
}

fc::Vec3 WeaponIK::GetTargetPosition() const {
    const fc::Transform& aim = aimTransform->transform();
    const fc::Vec3 target = targetTransform->transform().position() + aimOffset;
    const fc::Vec3 toTarget = target - aim.position();
    const fc::Vec3 aimDir = aim.forward();
    float blend = 0;
    const float len = glm::length(toTarget);
    if (len > 1e-5f) {
        const float angle = fc::angleBetween(toTarget / len, aimDir);
        // With a limit of 90 degrees, a target 120 degrees off adds 30 / 50 = 0.6, and one 140
        // degrees off reaches the full pull of 1.
        if (angle > angleLimt) blend += (angle - angleLimt) / kAngleBlendSpan;
    }
    // Closeness adds to the same blend: at 1 unit with a limit of 1.5 it adds 0.5. The sum may
    // exceed 1 and is clamped below.
    if (len < distanceLimit) blend += distanceLimit - len;
    // A target on top of the aim point has no direction, so this returns a point straight ahead
    // before the division by len.
    if (len < 1e-5f) return aim.position() + aimDir * distanceLimit;
    // Blend 0 keeps the true direction to the target; blend 1 gives the current aim direction,
    // which leaves the bones nothing to correct.
    const fc::Vec3 dir =
        glm::normalize(glm::slerp(glm::quat(1, 0, 0, 0), fc::fromToRotation(toTarget / len, aimDir),
                                  std::clamp(blend, 0.0f, 1.0f)) *
                       (toTarget / len));
    return aim.position() + dir * std::max(len, distanceLimit);
}

void WeaponIK::AimAtTarget() {
    const fc::Vec3 target = GetTargetPosition();
    const fc::Transform& aim = aimTransform->transform();
    for (int it = 0; it < iterations; ++it)
        for (size_t i = 0; i < bones_.size() && i < humanBones.size(); ++i) {
            fc::Transform* bone = bones_[i];
            if (!bone) continue;
            // Read again for each bone, because turning the previous one may have moved the aim
            // transform; the target stays fixed for the whole call.
            const fc::Vec3 aimDir = aim.forward();
            const fc::Vec3 toTarget = target - aim.position();
            if (glm::length(toTarget) < 1e-5f) continue;
            const fc::Quat full = fc::fromToRotation(aimDir, glm::normalize(toTarget));
            // The share of the remaining error this bone takes: weights 0.5 and 0.5 give 0.25, so
            // an error of 40 degrees turns it by 10.
            const float w = std::clamp(humanBones[i].Weight * weight, 0.0f, 1.0f);
            const fc::Quat part = glm::slerp(fc::Quat(1, 0, 0, 0), full, w);
            bone->setRotation(glm::normalize(part * bone->rotation()));
        }
}
