/*
 * Translates humanoid bones to names and back, and gives the three bones of each IK limb. Both
 * tables are indexed by enum value, so their order must follow HumanBone and IkGoal.
 */
#include "platform/anim/HumanBone.h"

#include <array>

namespace fc {

namespace {
// Count fixes the size: a bone added to the enum but not here leaves an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(HumanBone::Count)> kNames = {
    "Hips",          "Spine",         "Chest",         "UpperChest",    "Neck",
    "Head",          "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",  "LeftHand",
    "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg",
    "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};

constexpr std::array<IkChain, static_cast<size_t>(IkGoal::Count)> kChains = {{
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
}};
} // namespace

std::string_view humanBoneName(HumanBone bone) {
    const auto i = static_cast<size_t>(bone);
    // Count and other values out of range give an empty view.
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<HumanBone> humanBoneFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<HumanBone>(i);
    return std::nullopt;
}

IkChain ikChain(IkGoal goal) {
    // The goal must be one of the four limbs, since the index is not checked.
    return kChains[static_cast<size_t>(goal)];
}

} // namespace fc
