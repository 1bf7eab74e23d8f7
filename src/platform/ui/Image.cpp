/*
 * Draws the widget as a single quad, either a named shape or a texture. The tint is settled first,
 * from the paint's alpha and the state of a Button on the same object; the fill then trims the
 * rect or is passed on in the parameters. Nothing is queued when alpha or fill comes to zero.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <array>

namespace fc {
namespace {
constexpr std::array<std::pair<const char*, UiShape>, 8> kShapes = {
    {{"", UiShape::Rect},
     {"rect", UiShape::Rect},
     {"rounded", UiShape::Rounded},
     {"circle", UiShape::Circle},
     {"ring", UiShape::Ring},
     {"triangle", UiShape::Triangle},
     {"arrow", UiShape::Arrow},
     {"cross", UiShape::Cross}}};
} // namespace

void Image::describe(ClassBuilder<Image>& c) {
    c.field("color", &Image::color);
    c.field("sprite", &Image::sprite);
    c.field("cornerRadius", &Image::cornerRadius);
    c.field("texture", &Image::texture);
    c.field("fillAmount", &Image::fillAmount);
    c.field("fillMethod", &Image::fillMethod);
    c.field("fillOrigin", &Image::fillOrigin);
}

void Image::draw(UiPaint& p) {
    Color c = withAlpha(color, p.alpha);
    // A button on the same object shows its state through the image.
    if (const Button* b = gameObject().getComponent<Button>()) {
        if (!b->interactable)
            c.a *= 0.5f;
        else if (b->pressed())
            c.r *= 0.75f, c.g *= 0.75f, c.b *= 0.75f;
    }
    if (c.a <= 0) return;
    // A sprite name not in the table stays a plain rectangle.
    UiShape shape = UiShape::Rect;
    for (const auto& [n, s] : kShapes)
        if (sprite == n) shape = s;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    Vec2 lo = p.lo, hi = p.hi, uvLo{0, 0}, uvHi{1, 1};
    // The whole rect's size, so a partly filled bar keeps the corners of the full one.
    const Vec4 rounding{hi.x - lo.x, hi.y - lo.y, std::max(cornerRadius, 0.0f) * p.scale, 0};
    Vec4 params{static_cast<float>(texture.empty() ? UiMode::Shape : UiMode::Texture),
                static_cast<float>(shape), 1, 0};
    // The uvs are cut along with the rect, so a texture is cropped and not squeezed. From x 100 to
    // 300 at fill 0.25, origin 1 keeps 250 to 300 with u from 0.75; any other origin keeps 100 to
    // 150 with u up to 0.25.
    if (fillMethod == "horizontal") {
        if (fillOrigin == 1)
            lo.x = hi.x - (hi.x - lo.x) * fill, uvLo.x = 1 - fill;
        else
            hi.x = lo.x + (hi.x - lo.x) * fill, uvHi.x = fill;
    } else if (fillMethod == "vertical") {
        // Pixels grow downward; uv v runs top to bottom.
        if (fillOrigin == 1)
            hi.y = lo.y + (hi.y - lo.y) * fill, uvHi.y = fill;
        else
            lo.y = hi.y - (hi.y - lo.y) * fill, uvLo.y = 1 - fill;
    } else if (fillMethod == "radial") {
        // A radial fill leaves the rect whole and passes the fraction on, with the origin as
        // quarter steps: 3 becomes 0.75.
        params.z = fill;
        params.w = static_cast<float>(std::clamp(fillOrigin, 0, 3)) * 0.25f;
    }
    if (fill <= 0) return;
    p.list.quad(lo, hi, uvLo, uvHi, c, params, texture, p.clip, 0, rounding);
}

} // namespace fc
