/*
 * Finds the health component for a touched object by searching up through its parents.
 */
#include "platform/kits/PlayerHealthBase.h"

#include "platform/core/GameObject.h"

namespace fc {

void PlayerHealthBase::describe(ClassBuilder<PlayerHealthBase>&) {}

PlayerHealthBase* PlayerHealthBase::of(GameObject& object) {
    return object.getComponentInParent<PlayerHealthBase>();
}

} // namespace fc
