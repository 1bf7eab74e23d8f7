/*
 * Registers the raycast switch and provides a helper that fades colours by alpha.
 */
#include "platform/ui/UiWidget.h"

namespace fc {

void UiWidget::describe(ClassBuilder<UiWidget>& c) {
    c.field("raycastTarget", &UiWidget::raycastTarget);
}

Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

} // namespace fc
