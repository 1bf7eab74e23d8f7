/*
 * Makes the two animation classes known to the engine through registerClass.
 */
#include "platform/anim/anim.h"

#include "platform/anim/Animator.h"
#include "platform/anim/LegacyAnimation.h"

namespace fc {
void registerAnimClasses() {
    registerClass<Animator>();
    registerClass<LegacyAnimation>();
}
} // namespace fc
