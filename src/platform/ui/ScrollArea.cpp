/*
 * Turns a drag into a shift of the content rect, limited against the viewport's box on each
 * enabled axis and then converted to the rect's own units.
 */
#include "platform/ui/ScrollArea.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace fc {

void ScrollArea::describe(ClassBuilder<ScrollArea>& c) {
    c.field("content", &ScrollArea::content);
    c.field("horizontal", &ScrollArea::horizontal);
    c.field("vertical", &ScrollArea::vertical);
}

namespace {
// The shift s keeping [cLo + s, cHi + s] covering [vLo, vHi]; a short content sticks to the
// start (the top, or the left).
float clampShift(float s, float cLo, float cHi, float vLo, float vHi, bool startAtHigh) {
    // Content that fits ignores s, which also keeps the clamp bounds below in order. Content
    // 0..300 in a view of 100..200 allows shifts from -100 to 100.
    if (cHi - cLo <= vHi - vLo) return startAtHigh ? vHi - cHi : vLo - cLo;
    return std::clamp(s, vHi - cHi, vLo - cLo);
}
} // namespace

void ScrollArea::scrollBy(Vec2 d) {
    GameObject* c = content.get();
    UiRect* rect = c ? c->getComponent<UiRect>() : nullptr;
    UiSystem& ui = engine().service<UiSystem>();
    const UiNode* view = ui.nodeOf(&gameObject());
    const UiNode* node = c ? ui.nodeOf(c) : nullptr;
    if (!rect || !view || !node) return;
    const UiBox& v = view->canvasBox;
    const UiBox& b = node->canvasBox;
    Vec2 s{0};
    if (horizontal) s.x = clampShift(d.x, b.min.x, b.max.x, v.min.x, v.max.x, false);
    if (vertical) s.y = clampShift(d.y, b.min.y, b.max.y, v.min.y, v.max.y, true);
    // The boxes are in canvas units but the position is in the parent's: at scale 2 a shift of 10
    // adds 5. The floor avoids dividing by zero.
    const Vec2 unitScale = glm::max(glm::abs(node->parentScale), Vec2(1e-6f));
    rect->setPosition(rect->position() + s / unitScale);
    ui.markDirty();
}

void ScrollArea::pointerDrag(const UiPointer& e) {
    scrollBy(Vec2(e.delta.x, -e.delta.y));
}

} // namespace fc
