/*
 * Turns pointer drags into input axis values. The stick sets its axes from the pointer's place in
 * its rect, through set, which also keeps value_ for draw; release and disable pass zero to it.
 * The drag area holds no state and adds each movement as a delta.
 */
#include "platform/ui/TouchControls.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace fc {

void TouchStick::describe(ClassBuilder<TouchStick>& c) {
    c.field("horizontalAxis", &TouchStick::horizontalAxis);
    c.field("verticalAxis", &TouchStick::verticalAxis);
    c.field("color", &TouchStick::color);
}

void TouchStick::set(Vec2 v) {
    value_ = v;
    engine().input().setAxis(horizontalAxis, v.x, kInputSource);
    engine().input().setAxis(verticalAxis, v.y, kInputSource);
}

void TouchStick::pointerDrag(const UiPointer& e) {
    const Vec2 centre = (e.lo + e.hi) * 0.5f;
    // At least 1, so an empty rect does not divide by zero.
    const float radius = std::max(1.0f, std::min(e.hi.x - e.lo.x, e.hi.y - e.lo.y) * 0.5f);
    Vec2 d = (e.pixel - centre) / radius;
    d.y = -d.y; // screen y runs down
    // Only longer vectors are shortened: 1.5 becomes 1 while 0.5 stays, and a touch at the exact
    // centre is not normalized.
    if (glm::length(d) > 1) d = glm::normalize(d);
    set(d);
}

void TouchStick::draw(UiPaint& p) {
    const Vec4 ring{static_cast<float>(UiMode::Shape), static_cast<float>(UiShape::Ring), 1, 0};
    const Vec4 disc{static_cast<float>(UiMode::Shape), static_cast<float>(UiShape::Circle), 1, 0};
    p.list.quad(p.lo, p.hi, {0, 0}, {1, 1}, withAlpha(color, p.alpha), ring, "", p.clip);
    const Vec2 centre = (p.lo + p.hi) * 0.5f, half = (p.hi - p.lo) * 0.2f;
    // Full tilt moves the knob 0.3 of the size and its half width is 0.2, so it just touches the
    // rect's edge.
    const Vec2 knob = centre + Vec2(value_.x, -value_.y) * (p.hi - p.lo) * 0.3f;
    p.list.quad(knob - half, knob + half, {0, 0}, {1, 1}, withAlpha(color, p.alpha * 1.5f), disc,
                "", p.clip);
}

void TouchDragArea::describe(ClassBuilder<TouchDragArea>& c) {
    c.field("horizontalAxis", &TouchDragArea::horizontalAxis);
    c.field("verticalAxis", &TouchDragArea::verticalAxis);
    c.field("alsoPointerAxes", &TouchDragArea::alsoPointerAxes);
    c.field("sensitivity", &TouchDragArea::sensitivity);
}

void TouchDragArea::pointerDrag(const UiPointer& e) {
    // A move of 20 pixels to the right at scale 2 and sensitivity 0.1 adds 1 to the horizontal
    // axis.
    const Vec2 d = Vec2(e.delta.x, -e.delta.y) / std::max(e.scale, 1e-6f) * sensitivity;
    Input& in = engine().input();
    in.addAxisDelta(horizontalAxis, d.x);
    in.addAxisDelta(verticalAxis, d.y);
    if (alsoPointerAxes) {
        in.addAxisDelta("Mouse X", d.x);
        in.addAxisDelta("Mouse Y", d.y);
    }
}

} // namespace fc
