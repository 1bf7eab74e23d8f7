#pragma once
// State behaviour: the animator ignores clip motion while its state plays (and applies it
// again when the state is left).
#include "platform/anim/StateBehaviour.h"

namespace fc {

struct RootMotionOff : StateBehaviour {
    float ColliderTestTime = 0; // kept for scene data; nothing reads it

    static void describe(RecordBuilder<RootMotionOff>& b);
    void onStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

} // namespace fc
