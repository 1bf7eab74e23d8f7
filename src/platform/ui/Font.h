#pragma once
// A glyph atlas baked from a TrueType font, and text layout on it: rich-text tags, word
// wrapping and the nine alignments. Layout is pure code; without a font file the metrics
// fall back to fixed proportions so layout still works (and is logged once).
#include "platform/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

struct GlyphInfo {
    Vec2 uvMin{0}, uvMax{0};
    Vec2 offset{0}; // top-left of the quad from the pen, y down, at the bake size
    Vec2 size{0};   // quad size at the bake size
    float advance = 0;
    bool present = false;
};

class Font {
public:
    static constexpr float kBakeSize = 48;
    static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Bakes Latin-1 (32..255); false (and fallback metrics) when the file cannot be used.
    bool load(const std::filesystem::path& file);
    bool loaded() const { return loaded_; }
    const GlyphInfo& glyph(uint32_t codepoint) const;
    float ascent() const { return ascent_; } // at the bake size
    float lineHeight() const { return lineHeight_; }
    int atlasSize() const { return atlasSize_; }
    const std::vector<uint8_t>& atlas() const { return atlas_; } // one byte a pixel
    // The shared default font, loaded on first use.
    static const Font& shared();

private:
    bool loaded_ = false;
    std::vector<GlyphInfo> glyphs_ = std::vector<GlyphInfo>(256);
    GlyphInfo fallback_;
    float ascent_ = kBakeSize * 0.76f;
    float lineHeight_ = kBakeSize * 1.17f;
    int atlasSize_ = 1024;
    std::vector<uint8_t> atlas_;
};

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
// "topLeft", "top", ..., "center", ... "bottomRight"; unknown names give nullopt.
bool textAlignFromName(std::string_view name, TextAlign& out);

struct PlacedGlyph {
    uint32_t codepoint = 0;
    Vec2 min{0}, max{0}; // pixels in the box, y down from its top-left
    Vec2 uvMin{0}, uvMax{0};
    Color color;
    bool bold = false;
    bool italic = false;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    std::vector<float> lineWidths;
    Vec2 extent{0}; // width of the widest line, total height
};

struct TextStyle {
    float size = 36;
    Color color;
    TextAlign align = TextAlign::Center;
    bool richText = true;
    bool wrap = true;
};

// Lays `text` (UTF-8) into a box of `boxSize` pixels. Tags when rich: <b>, <i>,
// <color=#RRGGBB[AA]> or <color=name>, <size=N>, and their closing forms; an unknown or
// broken tag is shown as plain text.
TextLayout layoutText(const Font& font, std::string_view text, Vec2 boxSize,
                      const TextStyle& style);

} // namespace fc
