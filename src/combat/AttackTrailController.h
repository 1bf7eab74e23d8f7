#pragma once
// Moves the hero's strike trail onto the limb that strikes (called by the combo clips).
#include "platform/core/Component.h"

#include <cstdint>

namespace fc {
class GameObject;
class TrailRenderer;
} // namespace fc

class AttackTrailController : public fc::Component {
    FC_COMPONENT(AttackTrailController, fc::Component)
public:
    fc::Handle<fc::TrailRenderer> trail;
    fc::Handle<fc::GameObject> rightHand, leftHand, rightFoot, leftFoot;

    // 0 right hand, 1 left hand, 2 and 3 right foot, anything else left foot.
    void SetTrailParent(int32_t type);

private:
    fc::GameObject* boneFor(int32_t type);
};
