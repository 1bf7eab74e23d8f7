/*
 * Appends one quad at a time to shared vertex and index arrays and groups neighbours into draw
 * commands.
 */
#include "platform/ui/UiDraw.h"

namespace fc {

void UiDrawList::quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Color& color,
                      const Vec4& params, const std::string& texture, const Vec4& clip, float skew,
                      const Vec4& shape) {
    // Only the last command is compared, which keeps the drawing order: textures A, B, A make
    // three commands.
    if (cmds.empty() || cmds.back().texture != texture || cmds.back().clip != clip)
        cmds.push_back({texture, static_cast<uint32_t>(indices.size()), 0, clip});
    const auto base = static_cast<uint32_t>(vertices.size());
    // Skew shifts the two top corners only.
    vertices.push_back({{lo.x + skew, lo.y}, {uvLo.x, uvLo.y}, color, params, shape});
    vertices.push_back({{hi.x + skew, lo.y}, {uvHi.x, uvLo.y}, color, params, shape});
    vertices.push_back({{hi.x, hi.y}, {uvHi.x, uvHi.y}, color, params, shape});
    vertices.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, color, params, shape});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    cmds.back().indexCount += 6;
}

} // namespace fc
