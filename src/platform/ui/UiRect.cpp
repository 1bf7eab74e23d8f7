#include "platform/ui/UiRect.h"

#include "platform/core/GameObject.h"

namespace fc {

void UiRect::describe(ClassBuilder<UiRect>& c) {
    c.field("anchorMin", &UiRect::anchorMin);
    c.field("anchorMax", &UiRect::anchorMax);
    c.field("pivot", &UiRect::pivot);
    c.field("position", &UiRect::position);
    c.field("size", &UiRect::size);
}

UiRectSpec UiRect::layout() const {
    const Vec3 s = transform().localScale();
    const Vec3 offset = transform().localPosition();
    return {anchorMin, anchorMax, pivot, position + Vec2(offset.x, offset.y), size, {s.x, s.y}};
}

} // namespace fc
