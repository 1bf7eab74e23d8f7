/*
 * Keeps this canvas in the UiSystem service's list while it is enabled; onEnable and onDisable
 * must stay paired, or the list holds a stale pointer.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace fc {

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("referenceResolution", &Canvas::referenceResolution);
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.field("sortOrder", &Canvas::sortOrder);
}

void Canvas::onEnable() {
    engine().service<UiSystem>().canvases.add(this);
}
void Canvas::onDisable() {
    engine().service<UiSystem>().canvases.remove(this);
}

} // namespace fc
