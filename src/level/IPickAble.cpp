/*
 * Applies a pick-up's effect while its object is still active, and deactivates that object last.
 */
#include "level/IPickAble.h"

#include "platform/core/GameObject.h"

void IPickAble::describe(fc::ClassBuilder<IPickAble>& c) {
    c.op("PickItUp", &IPickAble::PickItUp);
}

void IPickAble::PickItUp() {
    if (!gameObject().activeInHierarchy()) return;
    applyPickUp();
    gameObject().setActive(false);
}
