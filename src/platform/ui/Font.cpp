/*
 * Bakes characters 32 to 255 of a TrueType file into one atlas at a fixed size, then turns styled
 * text into positioned quads that point into it. load() fills the glyph table and metrics; glyph()
 * serves both measuring and placing, so the two agree on widths. layoutText() strips tags into one
 * styled run per character, breaks the runs into lines, measures them and places them by
 * alignment. Metrics stay at the bake size and are scaled by size / kBakeSize on use. A font that
 * did not load still gives widths and heights, but no quads.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace fc {

// The metrics change only after packing succeeds and `loaded_` is set last, so a first load that
// fails leaves the fixed proportions in use.
bool Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The empty test comes first because the offset lookup reads the file's bytes. `info` keeps
    // pointing into `ttf`, which must outlive its last use below.
    if (ttf.empty() ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        logError("font " + file.string() + " cannot be read; text uses fixed metrics");
        return false;
    }
    atlas_.assign(static_cast<size_t>(atlasSize_ * atlasSize_), 0);
    stbtt_pack_context pc;
    std::vector<stbtt_packedchar> packed(224);
    // Two pixels of padding keep filtered sampling from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, atlas_.data(), atlasSize_, atlasSize_, 0, 2, nullptr)) return false;
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, kBakeSize, 32, 224, packed.data());
    stbtt_PackEnd(&pc);
    if (!ok) {
        logError("font " + file.string() + ": the glyph atlas is too small");
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * scale;
    // The descent is negative in font units, so subtracting it adds the depth below the baseline.
    lineHeight_ = static_cast<float>(asc - desc + gap) * scale;
    const float inv = 1.0f / static_cast<float>(atlasSize_);
    for (int i = 0; i < 224; ++i) {
        const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
        GlyphInfo& g = glyphs_[static_cast<size_t>(32 + i)];
        g.uvMin = {p.x0 * inv, p.y0 * inv};
        g.uvMax = {p.x1 * inv, p.y1 * inv};
        // The packer measures from the baseline; adding the ascent makes the offset count from the
        // top of the line. layoutText takes it off again.
        g.offset = {p.xoff, p.yoff + ascent_};
        g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        g.advance = p.xadvance;
        g.present = true;
    }
    fallback_ = glyphs_['?'];
    loaded_ = true;
    return true;
}

const GlyphInfo& Font::glyph(uint32_t cp) const {
    if (!loaded_) {
        // Zero-sized and not present, so it draws nothing, yet it advances 26.4 pixels at the bake
        // size, or 19.8 at size 36.
        static const GlyphInfo fixed{{0, 0}, {0, 0}, {0, 0}, {0, 0}, kBakeSize * 0.55f, false};
        return fixed;
    }
    // Codes below 32 have a slot but are not baked, so they end at the '?' fallback.
    if (cp < glyphs_.size() && glyphs_[cp].present) return glyphs_[cp];
    // Typographic quotes and dashes outside the baked range draw as their plain forms (the
    // game's dialogue uses right single quotes as apostrophes).
    static constexpr std::pair<uint32_t, char> kPlain[] = {
        {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'}, {0x201D, '"'}, {0x2013, '-'}, {0x2014, '-'}};
    for (const auto& [from, to] : kPlain)
        if (cp == from && glyphs_[static_cast<size_t>(to)].present)
            return glyphs_[static_cast<size_t>(to)];
    return fallback_;
}

const Font& Font::shared() {
    static const Font font = [] {
        Font f;
        f.load(kDefaultFile);
        return f;
    }();
    return font;
}

namespace {

constexpr std::pair<const char*, TextAlign> kAligns[] = {
    {"topLeft", TextAlign::TopLeft},        {"top", TextAlign::Top},
    {"topRight", TextAlign::TopRight},      {"left", TextAlign::Left},
    {"center", TextAlign::Center},          {"right", TextAlign::Right},
    {"bottomLeft", TextAlign::BottomLeft},  {"bottom", TextAlign::Bottom},
    {"bottomRight", TextAlign::BottomRight}};

// Reads one character at `i`, which must be inside `s`, and moves `i` past it. At least one byte
// is consumed, so the caller's loop ends; a sequence cut off by the end of the text stops there.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    // The mask drops the length bits of the lead byte. For C3 A9, `extra` is 1: C3 & 1F gives 3,
    // then 3 * 64 + 41 = 233.
    uint32_t cp = c & (0x3fu >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3fu);
    return cp;
}

std::optional<Color> parseColor(std::string_view v) {
    static const std::map<std::string, Color, std::less<>> named = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},       {"lime", {0, 1, 0, 1}}};
    if (auto it = named.find(v); it != named.end()) return it->second;
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" gives 1, 128 / 255 and 0, and
    // the loop ends before it reaches alpha.
    float ch[4] = {1, 1, 1, 1};
    for (size_t k = 0; k + 1 < v.size(); k += 2) {
        unsigned value = 0;
        if (std::sscanf(std::string(v.substr(k + 1, 2)).c_str(), "%2x", &value) != 1)
            return std::nullopt;
        ch[k / 2] = static_cast<float>(value) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

struct Run {
    uint32_t cp;
    float size;
    Color color;
    bool bold, italic;
};

// Turns text into styled characters, taking tags out.
std::vector<Run> styleRuns(std::string_view text, const TextStyle& style) {
    std::vector<Run> out;
    // The base style sits at the bottom of each stack and is never popped, so back() is valid even
    // after stray closing tags.
    std::vector<float> sizes{style.size};
    std::vector<Color> colors{style.color};
    // Counters rather than flags, so in nested bold tags the inner close does not end the outer
    // one.
    int bold = 0, italic = 0;
    for (size_t i = 0; i < text.size();) {
        if (style.richText && text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b")
                    ++bold;
                else if (tag == "/b")
                    bold = std::max(0, bold - 1);
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i")
                    italic = std::max(0, italic - 1);
                else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.starts_with("color=")) {
                    auto c = parseColor(tag.substr(6));
                    if (c) colors.push_back(*c);
                    known = c.has_value();
                } else if (tag.starts_with("size=")) {
                    float v = 0;
                    known = std::sscanf(std::string(tag.substr(5)).c_str(), "%f", &v) == 1 && v > 0;
                    if (known) sizes.push_back(v);
                } else
                    known = false;
                // A tag that is not known falls through: its '<' becomes an ordinary character and
                // the rest follows letter by letter. "<size=0>" is shown this way.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const uint32_t cp = decodeUtf8(text, i);
        out.push_back({cp, sizes.back(), colors.back(), bold > 0, italic > 0});
    }
    return out;
}

} // namespace

// Matching is exact, case included. An unknown name returns false and leaves `out` untouched.
bool textAlignFromName(std::string_view name, TextAlign& out) {
    for (const auto& [n, a] : kAligns)
        if (name == n) {
            out = a;
            return true;
        }
    return false;
}

TextLayout layoutText(const Font& font, std::string_view text, Vec2 box, const TextStyle& style) {
    const std::vector<Run> runs = styleRuns(text, style);
    auto advance = [&font](const Run& r) {
        return font.glyph(r.cp).advance * r.size / Font::kBakeSize;
    };

    // Break into lines: at newlines, and (when wrapping) at the last space that fits.
    std::vector<std::pair<size_t, size_t>> lines; // [begin, end) into runs
    size_t begin = 0;
    // `<=` lets empty text yield one empty line, and a newline at the end yield an empty last
    // line.
    while (begin <= runs.size()) {
        float width = 0;
        size_t i = begin, lastSpace = SIZE_MAX;
        for (; i < runs.size() && runs[i].cp != '\n'; ++i) {
            const float w = advance(runs[i]);
            // `i > begin` puts at least one character on a line even when it is wider than the
            // box; without it `begin` would never advance.
            if (style.wrap && box.x > 0 && width + w > box.x && i > begin) {
                if (runs[i].cp == ' ') break;
                // Go back to the last space, or split the word if the line has none. With a box of
                // 100 and advances of 20, "abc defg" overflows at 'e', returns to index 3 and
                // starts the next line at 'd'.
                if (lastSpace != SIZE_MAX) i = lastSpace;
                break;
            }
            if (runs[i].cp == ' ') lastSpace = i;
            width += w;
        }
        lines.emplace_back(begin, i);
        if (i >= runs.size()) break;
        // The newline or breaking space goes; a letter that did not fit starts the next line.
        begin = (runs[i].cp == '\n' || runs[i].cp == ' ') ? i + 1 : i;
    }

    TextLayout out;
    out.lineCount = static_cast<int>(lines.size());
    std::vector<float> heights;
    for (const auto& [b, e] : lines) {
        // Starting from the base size gives empty lines a height and keeps smaller tagged text
        // from shrinking a line; larger text raises it.
        float w = 0, h = style.size;
        for (size_t i = b; i < e; ++i)
            w += advance(runs[i]), h = std::max(h, runs[i].size);
        out.lineWidths.push_back(w);
        heights.push_back(h * font.lineHeight() / Font::kBakeSize);
        out.extent.x = std::max(out.extent.x, w);
        out.extent.y += heights.back();
    }
    // Relies on TextAlign listing the alignments row by row, three to a row: Right is 5, so column
    // 2, row 1.
    const int col = static_cast<int>(style.align) % 3, row = static_cast<int>(style.align) / 3;
    float y = row == 0 ? 0 : row == 1 ? (box.y - out.extent.y) * 0.5f : box.y - out.extent.y;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float w = out.lineWidths[l];
        float x = col == 0 ? 0 : col == 1 ? (box.x - w) * 0.5f : box.x - w;
        // The ascent's share of the line height puts the baseline where the line's largest size
        // needs it; with the fixed metrics a line of size 36 has it 27.36 below its top.
        const float baseline = y + heights[l] * font.ascent() / font.lineHeight();
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            const Run& r = runs[i];
            const GlyphInfo& g = font.glyph(r.cp);
            const float k = r.size / Font::kBakeSize;
            // Spaces and glyphs without an image add no quad, but the pen still moves on below.
            if (g.present && r.cp != ' ') {
                PlacedGlyph p;
                p.codepoint = r.cp;
                // Taking the ascent off makes the offset relative to the baseline again, so
                // characters of different sizes on one line stand on the same baseline.
                p.min = {x + g.offset.x * k, baseline + (g.offset.y - font.ascent()) * k};
                p.max = p.min + g.size * k;
                p.uvMin = g.uvMin, p.uvMax = g.uvMax;
                p.color = r.color, p.bold = r.bold, p.italic = r.italic;
                out.glyphs.push_back(p);
            }
            x += advance(r);
        }
        y += heights[l];
    }
    return out;
}

} // namespace fc
