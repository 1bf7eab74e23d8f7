#pragma once
// Builds a humanoid out of scene objects: a skeleton whose objects carry the humanoid bone
// names (so an Animator finds them without a mapping) and a body of primitive meshes hung
// on the bones. Every look shares one adult skeleton under a "Body" object whose uniform
// scale sets the height, so one set of clips fits heroes and children alike.
#include "content/characters/CharacterLook.h"
#include "platform/anim/HumanBone.h"
#include "platform/core/Handle.h"

#include <vector>

namespace fc {

class Engine;
class GameObject;
class Transform;

// Which colour of the look a body part takes, so a reskin repaints without rebuilding.
enum class PartRole { Skin, Hair, Top, Sleeves, Bottom, Shoes, Hands, Accent, Cape, Eyes, Lens };

struct BodyPart {
    Handle<GameObject> object;
    PartRole role;
};

struct BuiltBody {
    GameObject* body = nullptr; // the scaled "Body" object holding "Hips"
    std::vector<BodyPart> parts;
};

// Local offset of each bone from its parent in the reference skeleton (1.83 m adult).
Vec3 restBoneOffset(HumanBone bone);
// The bone's parent; Hips answers Hips (its parent is the "Body" object).
HumanBone boneParent(HumanBone bone);
// Height of the hips above the feet in the reference skeleton (before the look's scale).
inline constexpr float kHipsRestHeight = 0.95f;

// The scale of "Body" that makes the look as tall as it says.
float bodyScale(const CharacterLook& look);

// Adds "Body" with the skeleton and meshes under `root`.
BuiltBody buildHumanoidBody(GameObject& root, const CharacterLook& look);
// Replaces the meshes of a built body with those of `look`, keeping its skeleton (so an
// animator bound to it goes on playing); false when `built` has no complete skeleton.
bool rebuildBodyParts(BuiltBody& built, const CharacterLook& look);
// Repaints the parts with the look's colours (a cape-less look hides its cape).
void paintBody(const std::vector<BodyPart>& parts, const CharacterLook& look);

} // namespace fc
