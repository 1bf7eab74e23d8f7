#pragma once
// The UI as the renderer draws it: screen-pixel quads (origin top-left) grouped by texture
// and clip rectangle. Built by pure code, so it exists headless too.
#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fc {

class Font;

// Shader modes and shapes, shared with the UI shader.
enum class UiMode { Texture = 0, Glyph = 1, Shape = 2 };
enum class UiShape {
    Rect = 0,
    Rounded = 1,
    Circle = 2,
    Ring = 3,
    Triangle = 4,
    Arrow = 5,
    Cross = 6
};

struct UiVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color;
    Vec4 params{0, 0, 1, 0}; // mode, shape, radial fill (1 = full), radial start (turns)
    // Rounded rects: pixel width and height of the whole shape (before any fill cut) and the
    // corner radius in pixels. A zero width rounds by a fifth of the quad, stretched with it.
    Vec4 shape{0, 0, 0, 0};
};

struct UiDrawCmd {
    std::string texture; // "" white, "@font" the glyph atlas, else a camera's target texture
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Vec4 clip{0, 0, 0, 0}; // x, y, w, h pixels; w <= 0: none
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCmd> cmds;
    const Font* font = nullptr;

    void clear() { vertices.clear(), indices.clear(), cmds.clear(); }
    // A quad from pixel corners lo (top-left) to hi with uv corners; merges with the last
    // command when texture and clip match. `shape`: see UiVertex.
    void quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Color& color, const Vec4& params,
              const std::string& texture, const Vec4& clip, float skew = 0,
              const Vec4& shape = {0, 0, 0, 0});
};

} // namespace fc
