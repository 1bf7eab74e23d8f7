/*
 * Switches the animator's root motion flag at the edges of a state. Leaving writes true outright,
 * whatever the flag held before entry.
 */
#include "content/characters/RootMotionOff.h"

#include "platform/anim/Animator.h"

namespace fc {

void RootMotionOff::describe(RecordBuilder<RootMotionOff>& b) {
    b.field("ColliderTestTime", &RootMotionOff::ColliderTestTime);
}

void RootMotionOff::onStateEnter(Animator& animator, const AnimatorStateInfo&) {
    animator.applyRootMotion = false;
}

void RootMotionOff::onStateExit(Animator& animator, const AnimatorStateInfo&) {
    animator.applyRootMotion = true;
}

} // namespace fc
