/*
 * Binds the group's three settings to their field names; no behaviour lives here.
 */
#include "platform/ui/CanvasGroup.h"

namespace fc {

void CanvasGroup::describe(ClassBuilder<CanvasGroup>& c) {
    c.field("alpha", &CanvasGroup::alpha);
    c.field("interactable", &CanvasGroup::interactable);
    c.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

} // namespace fc
