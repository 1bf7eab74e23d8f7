#pragma once
// The aim points of an armed gangster: its own transform, and for a human skeleton the
// bones listed in `h_bones`, appended to `targets` by Init.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fc {
class Animator;
class Transform;
} // namespace fc

class EnemyStates;

class EnemyTarget : public fc::Component {
    FC_COMPONENT(EnemyTarget, fc::Component)
public:
    int32_t index = 0;
    std::vector<fc::Handle<fc::GameObject>> targets; // aim points, filled by Init
    std::vector<std::string> h_bones; // humanoid bone names ("Head", "Chest"), scene data
    fc::Handle<EnemyStates> eStates;
    fc::Handle<fc::Animator> anim;

    void Init(EnemyStates& est);
    fc::Transform& GetTarget(bool negative);
};
