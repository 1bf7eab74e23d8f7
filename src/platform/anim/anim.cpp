#include "platform/anim/anim.h"

#include "platform/anim/Animator.h"

namespace fc {
void registerAnimClasses() {
    registerClass<Animator>();
}
} // namespace fc
