/*
 * Exposes a rect's fields and packs them into the spec that placeRect takes. The position has no
 * field of its own: getter and setter go through the transform, so the two cannot disagree.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/GameObject.h"

namespace fc {

void UiRect::describe(ClassBuilder<UiRect>& c) {
    c.field("anchorMin", &UiRect::anchorMin);
    c.field("anchorMax", &UiRect::anchorMax);
    c.field("pivot", &UiRect::pivot);
    c.property("position", &UiRect::position, &UiRect::setPosition);
    c.field("size", &UiRect::size);
}

Vec2 UiRect::position() const {
    const Vec3& at = transform().localPosition();
    return {at.x, at.y};
}

void UiRect::setPosition(Vec2 p) {
    transform().setLocalPosition(Vec3(p, transform().localPosition().z));
}

UiRectSpec UiRect::layout() const {
    const Vec3 s = transform().localScale();
    // Only x and y of the scale matter to a flat rect.
    return {anchorMin, anchorMax, pivot, position(), size, {s.x, s.y}};
}

} // namespace fc
