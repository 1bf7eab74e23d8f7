#include "platform/ui/Button.h"

namespace fc {

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable);
    c.field("onClick", &Button::onClick);
    c.op("Click", &Button::clickOp);
}

bool Button::click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    // A call may disable this button or load a scene; the list is copied first.
    const auto calls = onClick;
    for (const auto& c : calls)
        invokeUiCall(c, gameObject());
    return true;
}

void Button::pointerUp(const UiPointer&, bool inside) {
    const bool was = pressed_;
    pressed_ = false;
    if (was && inside) click();
}

} // namespace fc
