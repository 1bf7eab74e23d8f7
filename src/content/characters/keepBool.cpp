/*
 * Writes the bool again at each state update, so a change made elsewhere lasts only until the next
 * one. The exit write is the opposite of `status`, not the value held before entry.
 */
#include "content/characters/keepBool.h"

#include "platform/anim/Animator.h"

namespace fc {

void keepBool::describe(RecordBuilder<keepBool>& b) {
    b.field("boolName", &keepBool::boolName);
    b.field("status", &keepBool::status);
    b.field("resetOnExit", &keepBool::resetOnExit);
}

void keepBool::onStateUpdate(Animator& animator, const AnimatorStateInfo&) {
    animator.setBool(boolName, status);
}

void keepBool::onStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (resetOnExit) animator.setBool(boolName, !status);
}

} // namespace fc
