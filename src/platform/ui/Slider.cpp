/*
 * Keeps a number inside a range, lets a pointer set it and draws it as a track, a fill and a round
 * handle. Both setters go through constrain, but only setValue tells the bindings and then the
 * listeners, and only on a real change. Pointer input ends in setValue, so it notifies just as
 * code does.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace fc {

void Slider::describe(ClassBuilder<Slider>& c) {
    c.field("interactable", &Slider::interactable);
    c.field("minValue", &Slider::minValue);
    c.field("maxValue", &Slider::maxValue);
    c.field("wholeNumbers", &Slider::wholeNumbers);
    c.field("value", &Slider::value_);
    c.field("onValueChanged", &Slider::onValueChanged);
    c.field("backgroundColor", &Slider::backgroundColor);
    c.field("fillColor", &Slider::fillColor);
    c.field("handleColor", &Slider::handleColor);
    c.op("SetValue", &Slider::setValueOp);
}

float Slider::constrain(float v) const {
    // Done before the clamp, which would let NaN through.
    if (!std::isfinite(v)) v = minValue;
    // minValue may be the larger bound, which makes the slider run backwards; clamp needs the two
    // sorted.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
}

void Slider::setValue(float v) {
    const float next = constrain(v);
    if (next == value_) return;
    value_ = next;
    // The new value is already stored and the list is copied, so a callback reads the current
    // value and can change the list without upsetting the loop.
    const auto calls = onValueChanged;
    for (UiCall c : calls) {
        c.arg = next;
        invokeUiCall(c, gameObject());
    }
    const auto fns = listeners;
    for (const auto& f : fns)
        f(next);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::pointerDrag(const UiPointer& e) {
    const float w = e.hi.x - e.lo.x;
    if (w <= 0) return;
    // A rect from x 100 to 300 with the pointer at 150 gives t 0.25, so a range of 0 to 10 yields
    // 2.5.
    const float t = std::clamp((e.pixel.x - e.lo.x) / w, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::draw(UiPaint& p) {
    const float h = p.hi.y - p.lo.y;
    const Vec2 trackLo{p.lo.x, p.lo.y + h * 0.35f}, trackHi{p.hi.x, p.hi.y - h * 0.35f};
    const Vec4 rounded{static_cast<float>(UiMode::Shape), static_cast<float>(UiShape::Rounded), 1,
                       0};
    const Vec4 circle{static_cast<float>(UiMode::Shape), static_cast<float>(UiShape::Circle), 1, 0};
    // Clamped again because the described "value" field reaches value_ without constrain.
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const float x = p.lo.x + (p.hi.x - p.lo.x) * t;
    const float dim = interactable ? 1.0f : 0.5f;
    // Pill-shaped track and fill: the radius is clamped to half the height.
    const float pill = trackHi.y - trackLo.y;
    p.list.quad(trackLo, trackHi, {0, 0}, {1, 1}, withAlpha(backgroundColor, p.alpha * dim),
                rounded, "", p.clip, 0, {trackHi.x - trackLo.x, pill, pill, 0});
    // A zero width in the shape vector selects a different rounding rule, so an empty fill is not
    // drawn.
    if (t > 0)
        p.list.quad(trackLo, {x, trackHi.y}, {0, 0}, {1, 1}, withAlpha(fillColor, p.alpha * dim),
                    rounded, "", p.clip, 0, {x - trackLo.x, pill, pill, 0});
    const float r = h * 0.5f;
    p.list.quad({x - r, p.lo.y}, {x + r, p.hi.y}, {0, 0}, {1, 1},
                withAlpha(handleColor, p.alpha * dim), circle, "", p.clip);
}

} // namespace fc
