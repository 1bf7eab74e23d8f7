#pragma once
// A hero's cape as cloth: a strip hung across the back from the "Cape" pivot, trailing the
// body and flapping in a light wind, kept out of the torso and legs and, between the main
// camera and the head, under the line of sight to the head (so it never hides the face). Simulated
// each frame on game time after the animation; drawn through the DynamicMeshRenderer beside it.
#include "platform/core/Component.h"
#include "platform/kits/ClothStrip.h"

#include <array>
#include <vector>

namespace fc {

class Transform;

class CapeCloth : public Component {
    FC_COMPONENT(CapeCloth, Component)
public:
    float width = 0.44f;       // across the shoulders, before the body's scale
    float length = 0.95f;      // shoulders to hem, before the body's scale
    float bodyRadius = 0.125f; // of the torso it drapes over, before the body's scale
    Vec3 wind{0.8f, 0, 0.5f};  // m/s, world
    float gust = 0.6f;         // the wind swells and eases by this share
    bool keepOutOfView = true; // out of the main camera's line to the head

    const ClothStrip& strip() const { return strip_; }
    // The obstacles of the last step: torso (four), pelvis, legs.
    const std::vector<ClothCapsule>& colliders() const { return colliders_; }
    // The main camera's line of sight to the head, as the last step kept the cloth under it.
    const std::vector<ClothFence>& fences() const { return fences_; }
    // Where the head is seen (the skull's centre), or false before the bones are found.
    bool headCentre(Vec3& out) const;

    void onEnable() override;
    void onLateFrame() override;

private:
    bool findBones();
    void gatherColliders(float scale);
    void gatherFences(float scale);
    void drawMesh();

    enum Bone {
        Hips,
        Neck,
        Head,
        LeftUpper,
        LeftLower,
        LeftFoot,
        RightUpper,
        RightLower,
        RightFoot,
        BoneCount
    };
    std::array<Transform*, BoneCount> bones_{};
    ClothStrip strip_;
    std::vector<Vec3> anchors_;
    std::vector<ClothCapsule> colliders_;
    std::vector<ClothFence> fences_;
    float clock_ = 0;
};

} // namespace fc
