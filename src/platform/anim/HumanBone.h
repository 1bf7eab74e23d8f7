#pragma once
// The humanoid bones the game asks for by meaning rather than by object name.
#include <optional>
#include <string_view>

namespace fc {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

// The bone's name ("LeftLowerArm"), which is also the object name looked for by default.
std::string_view humanBoneName(HumanBone bone);
std::optional<HumanBone> humanBoneFromName(std::string_view name);

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand, Count };

struct IkChain {
    HumanBone upper, lower, end;
};
IkChain ikChain(IkGoal goal);

} // namespace fc
