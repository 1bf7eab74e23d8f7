/*
 * Lays the string out in the widget's rect on each draw and emits a quad for each placed glyph,
 * with bold and italic made from the regular glyph quads.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace fc {

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("color", &Text::color);
    c.field("alignment", &Text::alignment);
    c.field("richText", &Text::richText);
    c.field("wrap", &Text::wrap);
}

void Text::draw(UiPaint& p) {
    if (text.empty()) return;
    TextStyle style;
    style.size = fontSize * p.scale;
    style.color = color;
    style.richText = richText;
    style.wrap = wrap;
    // An unknown alignment name falls back to centre.
    if (!textAlignFromName(alignment, style.align)) style.align = TextAlign::Center;
    const Font& font = Font::shared();
    const TextLayout layout = layoutText(font, text, p.hi - p.lo, style);
    p.list.font = &font;
    const Vec4 params{static_cast<float>(UiMode::Glyph), 0, 1, 0};
    for (const PlacedGlyph& g : layout.glyphs) {
        const Color c = withAlpha(g.color, p.alpha);
        // The slant moves only the top edge: a glyph 30 pixels high leans 6 to the right.
        const float skew = g.italic ? (g.max.y - g.min.y) * 0.2f : 0;
        p.list.quad(p.lo + g.min, p.lo + g.max, g.uvMin, g.uvMax, c, params, "@font", p.clip, skew);
        // Bold repeats the quad one pixel to the right, whatever the font size.
        if (g.bold)
            p.list.quad(p.lo + g.min + Vec2(1, 0), p.lo + g.max + Vec2(1, 0), g.uvMin, g.uvMax, c,
                        params, "@font", p.clip, skew);
    }
}

} // namespace fc
