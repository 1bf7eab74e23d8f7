/*
 * Forwards the two named operations to callbacks their owner assigns; an unset callback makes the
 * call a no-op.
 */
#include "platform/services/AdOverlay.h"

namespace fc {

void AdOverlay::describe(ClassBuilder<AdOverlay>& c) {
    c.op("Close", &AdOverlay::Close);
    c.op("Click", &AdOverlay::Click);
}

void AdOverlay::Close() {
    // Calls a copy, so the callback may reassign or clear onClose while it runs.
    if (auto fn = onClose) fn();
}

void AdOverlay::Click() {
    if (auto fn = onClick) fn();
}

} // namespace fc
