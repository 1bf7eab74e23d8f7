// Text layout on the baked DejaVu atlas: wrapping, alignment and rich-text tags.
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

namespace fc {
namespace {

const Font& font() {
    return Font::shared();
}

TextStyle style(TextAlign a = TextAlign::TopLeft, float size = 48) {
    TextStyle s;
    s.size = size;
    s.align = a;
    return s;
}

TEST(TextLayout, WrapsAtSpacesAndNewlines) {
    ASSERT_TRUE(font().loaded());
    const TextLayout one = layoutText(font(), "Frost City", {2000, 200}, style());
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(one.glyphs.size(), 9u); // the space has no quad
    const float width = one.lineWidths[0];
    const TextLayout wrapped = layoutText(font(), "Frost City", {width * 0.8f, 200}, style());
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_GT(wrapped.glyphs.back().min.y, wrapped.glyphs.front().max.y - 1); // "City" below
    EXPECT_EQ(layoutText(font(), "a\nb\n\nc", {2000, 200}, style()).lineCount, 4);
    TextStyle noWrap = style();
    noWrap.wrap = false;
    EXPECT_EQ(layoutText(font(), "Frost City", {10, 200}, noWrap).lineCount, 1);
    // A word wider than the box breaks between letters, losing none.
    const TextLayout narrow = layoutText(font(), "Unbreakable", {40, 200}, style());
    EXPECT_GT(narrow.lineCount, 3);
    EXPECT_EQ(narrow.glyphs.size(), 11u);
}

// A typographic apostrophe (outside the baked range) draws as a plain one, not as "?".
TEST(TextLayout, TypographicQuotesDrawAsPlainOnes) {
    ASSERT_TRUE(font().loaded());
    EXPECT_EQ(font().glyph(0x2019).uvMin, font().glyph('\'').uvMin);
    EXPECT_EQ(font().glyph(0x201C).uvMin, font().glyph('"').uvMin);
    EXPECT_EQ(font().glyph(0x4E00).uvMin, font().glyph('?').uvMin); // others: the fallback
}

TEST(TextLayout, AlignsInTheBox) {
    const Vec2 box{1000, 400};
    const float w = layoutText(font(), "OK", box, style()).lineWidths[0];
    struct Case {
        TextAlign align;
        float x; // left of the line
        bool top, bottom;
    } cases[] = {
        {TextAlign::TopLeft, 0, true, false},
        {TextAlign::Center, (1000 - w) / 2, false, false},
        {TextAlign::BottomRight, 1000 - w, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const TextLayout l = layoutText(font(), "OK", box, style(c.align));
        ASSERT_FALSE(l.glyphs.empty());
        EXPECT_NEAR(l.glyphs[0].min.x, c.x, 6); // the first glyph's side bearing
        if (c.top) {
            EXPECT_LT(l.glyphs[0].min.y, 30);
        } else if (c.bottom) {
            EXPECT_GT(l.glyphs[0].max.y, 360);
        } else {
            EXPECT_NEAR((l.glyphs[0].min.y + l.glyphs[0].max.y) / 2, 200, 20);
        }
    }
    TextAlign a;
    EXPECT_TRUE(textAlignFromName("bottomRight", a));
    EXPECT_EQ(a, TextAlign::BottomRight);
    EXPECT_FALSE(textAlignFromName("middle", a));
}

TEST(TextLayout, RichTextTagsStyleAndDisappear) {
    const TextLayout l =
        layoutText(font(), "<color=#FF0000>R</color><b>B</b><size=96>S</size><i>I</i>", {2000, 400},
                   style(TextAlign::TopLeft, 48));
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_EQ(l.glyphs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l.glyphs[1].color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(l.glyphs[1].bold);
    EXPECT_GT(l.glyphs[2].max.y - l.glyphs[2].min.y,
              1.7f * (l.glyphs[1].max.y - l.glyphs[1].min.y));
    EXPECT_TRUE(l.glyphs[3].italic);
    // Broken or unknown tags show as text; plain mode shows every tag.
    EXPECT_EQ(layoutText(font(), "<color=nope>x", {2000, 400}, style()).glyphs.size(), 13u);
    EXPECT_EQ(layoutText(font(), "a < b", {2000, 400}, style()).glyphs.size(), 3u);
    TextStyle plain = style();
    plain.richText = false;
    EXPECT_EQ(layoutText(font(), "<b>x</b>", {2000, 400}, plain).glyphs.size(), 8u);
    // Latin-1 letters come from the atlas too.
    EXPECT_EQ(layoutText(font(), "Café", {2000, 400}, style()).glyphs.back().codepoint, 0xe9u);
}

TEST(TextLayout, WithoutAFontLayoutStillWorks) {
    Font missing;
    EXPECT_FALSE(missing.load("/nonexistent/font.ttf"));
    const TextLayout l = layoutText(missing, "abc def", {2000, 100}, style());
    EXPECT_EQ(l.lineCount, 1);
    EXPECT_GT(l.lineWidths[0], 0);
}

} // namespace
} // namespace fc
