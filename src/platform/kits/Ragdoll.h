#pragma once
// A ragdoll for a humanoid: capsules on the limbs, boxes on the hips and chest, a sphere on
// the head, joined by cone-twist joints (spine, neck, shoulders, hips) and hinges (elbows,
// knees). While off, its bodies are kinematic and follow the animation; switched on, the
// animator stops and the bodies fall from the current pose with the character's velocity.
#include "platform/anim/HumanBone.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace fc {

class Rigidbody;
class GameObject;

class Ragdoll : public Component {
    FC_COMPONENT(Ragdoll, fc::Component)
public:
    float totalMass = 70;
    bool buildOnStart = true; // builds from the humanoid bones before the first frame
    bool limpOnStart = false; // a ragdoll copy of a person falls from its first frame
    // The bone bodies, hips first (filled by build()).
    std::vector<Handle<Rigidbody>> bodies;

    // Adds a ragdoll to `root` (the object with the Animator) and builds it now.
    static Ragdoll* buildFor(GameObject& root, float totalMass = 70);
    // Puts bodies, colliders and joints on the bones; false when the rig lacks a bone.
    bool build();
    bool built() const { return !bodies.empty(); }

    bool IsRagdoll() const { return on_; }
    void SetRagdoll(bool on);
    void EnableRagdoll() { SetRagdoll(true); }
    void DisableRagdoll() { SetRagdoll(false); }
    // All bone bodies, colliders and joints on or off (off while seated in a vehicle).
    void SetAllBones(bool on);
    bool AllBonesOn() const { return bonesOn_; }

    void onStart() override;

private:
    struct RestPose {
        Handle<GameObject> bone;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };
    Transform* bone(HumanBone b);
    Rigidbody* characterBody();
    void captureRest();

    bool on_ = false;
    bool bonesOn_ = true;
    std::vector<RestPose> rest_;
};

} // namespace fc
