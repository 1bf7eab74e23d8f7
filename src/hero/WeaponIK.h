#pragma once
// An optional aim chain: after each frame's updates it bends a list of bones so that the aim
// transform's forward axis points at the target. The scene decides whether it runs; the
// hero controller only looks it up.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fc {
class GameObject;
class Transform;
} // namespace fc

// One bone of the chain, by its rig name ("Spine", "Chest", ...), and how much of each
// correction it takes.
struct HumanBone {
    std::string bone;
    float Weight = 1; // 0..1
    static void describe(fc::RecordBuilder<HumanBone>& r);
};

class WeaponIK : public fc::Component {
    FC_COMPONENT(WeaponIK, fc::Component)
public:
    fc::Handle<fc::GameObject> targetTransform;
    fc::Handle<fc::GameObject> aimTransform;
    int32_t iterations = 10;
    float weight = 1; // 0..1
    std::vector<HumanBone> humanBones;
    float angleLimt = 90;       // degrees; beyond it the target is pulled toward the aim
    float distanceLimit = 1.5f; // units; closer targets are pushed out along the aim
    fc::Vec3 aimOffset{0};
    bool startAiming = false;

    // The point the chain aims at this frame (limits applied).
    fc::Vec3 GetTargetPosition() const;
    // One pass of `iterations` corrections over the bones.
    void AimAtTarget();

    void onStart() override;
    void onLateFrame() override;

private:
    std::vector<fc::Transform*> bones_; // resolved at start; null entries skipped
};
