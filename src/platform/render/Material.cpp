/*
 * Paints the built-in textures from formulas, with no image files. A table maps each name to a
 * painter, a function from a position (u, v) in 0 to 1 to a colour; makeTexture runs it for every
 * pixel, and the name queries read the same table. The noise repeats over a whole texture so tiles
 * join without a seam.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace fc {
namespace {

// Value noise that tiles over the texture.
float hashNoise(int x, int y, int period) {
    // The second % is for negative input, as C++ keeps the sign: with period 8, -1 gives -1, then
    // 7.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits divided by 65535 give a value from 0 to 1, both included.
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Blends the four lattice values around the point. At the last cell of period 8, x + 1 is 8, which
// hashNoise wraps to 0, so the right edge meets the left.
float smoothNoise(float u, float v, int period) {
    const float fx = u * static_cast<float>(period), fy = v * static_cast<float>(period);
    const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x), ty = fy - static_cast<float>(y);
    const float a = hashNoise(x, y, period), b = hashNoise(x + 1, y, period);
    const float c = hashNoise(x, y + 1, period), d = hashNoise(x + 1, y + 1, period);
    // The curve is flat at 0 and 1, so the slope does not jump between cells.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// The weights add up to 1, keeping the sum within 0 to 1. Painters may scale u and v by whole
// numbers only, or the tiling breaks.
float fbm(float u, float v) {
    return 0.5f * smoothNoise(u, v, 8) + 0.3f * smoothNoise(u, v, 16) +
           0.2f * smoothNoise(u, v, 32);
}

struct Texel {
    float r, g, b, a = 1;
};
using Painter = std::function<Texel(float u, float v)>;

Texel grey(float l) {
    return {l, l, l, 1};
}

// Bands across a ribbon, a quarter band further along for each phase: flipped through in
// turn (a route line, a rope) they seem to flow.
Painter flowBands(int phase) {
    // Four phases make a full cycle: 4 * 0.25 moves the bands by one whole period, so phase 4
    // would equal phase 0.
    return [phase](float u, float) {
        return grey(std::fmod(u * 4 + 0.25f * static_cast<float>(phase), 1.0f) < 0.5f ? 1.0f
                                                                                      : 0.55f);
    };
}

// Built on first use and kept, so references into it stay valid. An entry added here is at once
// known to textureNames and isTextureName.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> p = {
        {"checker",
         [](float u, float v) { return grey(((u < 0.5f) != (v < 0.5f)) ? 1.0f : 0.75f); }},
        {"grid",
         [](float u, float v) {
             // Lines run along two edges only; the neighbouring tile supplies the other two. At
             // size 256 a line is 10 pixels wide.
             const bool line = u < 0.04f || v < 0.04f;
             return grey(line ? 0.7f : 1.0f);
         }},
        {"stripes",
         [](float u, float) { return grey(std::fmod(u * 4, 1.0f) < 0.5f ? 1.0f : 0.8f); }},
        {"noise", [](float u, float v) { return grey(0.8f + 0.2f * fbm(u, v)); }},
        {"windows",
         [](float u, float v) {
             // Four floors of two windows: glass dark blue, frame the base colour.
             const float fu = std::fmod(u * 2, 1.0f), fv = std::fmod(v * 4, 1.0f);
             const bool glass = fu > 0.2f && fu < 0.8f && fv > 0.25f && fv < 0.85f;
             if (!glass) return grey(0.95f - 0.05f * fbm(u, v));
             // The glass brightens as fv grows: at 0.5 the factor is 0.35 + 0.175 = 0.525.
             const float sky = 0.35f + 0.35f * fv;
             return Texel{0.35f * sky, 0.5f * sky, 0.75f * sky + 0.15f, 1};
         }},
        {"brick",
         [](float u, float v) {
             const float row = std::floor(v * 8);
             // Odd rows shift by half a brick. Eight rows is an even number, so the pattern also
             // carries on across tiles.
             const float fu = std::fmod(u * 4 + (std::fmod(row, 2.0f) ? 0.5f : 0.0f), 1.0f);
             const float fv = std::fmod(v * 8, 1.0f);
             const bool mortar = fu < 0.06f || fv < 0.1f;
             return mortar ? grey(0.9f) : grey(0.7f + 0.15f * fbm(u, v));
         }},
        {"asphalt", [](float u, float v) { return grey(0.85f + 0.15f * fbm(u * 2, v * 2)); }},
        {"grass",
         [](float u, float v) {
             const float n = fbm(u * 2, v * 2);
             return Texel{0.8f + 0.1f * n, 0.9f + 0.1f * n, 0.8f, 1};
         }},
        {"dots",
         [](float u, float v) {
             const float du = std::fmod(u * 4, 1.0f) - 0.5f, dv = std::fmod(v * 4, 1.0f) - 0.5f;
             // 0.09 is 0.3 squared, so a dot's radius is 0.3 of its cell.
             return grey(du * du + dv * dv < 0.09f ? 0.7f : 1.0f);
         }},
        {"soft",
         [](float u, float v) {
             // Reaches 1 at the middle of each edge and is capped in the corners, so alpha is 0
             // there. Halfway out, alpha is 0.5 * 0.5 = 0.25.
             const float d = std::min(1.0f, 2 * std::hypot(u - 0.5f, v - 0.5f));
             const float a = (1 - d) * (1 - d);
             return Texel{1, 1, 1, a};
         }},
        {"flow0", flowBands(0)},
        {"flow1", flowBands(1)},
        {"flow2", flowBands(2)},
        {"flow3", flowBands(3)},
    };
    return p;
}

} // namespace

// The names come out sorted, as std::map keeps its keys in order.
const std::vector<std::string>& textureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [k, v] : painters())
            n.push_back(k);
        return n;
    }();
    return names;
}

bool isTextureName(const std::string& name) {
    return painters().contains(name);
}

// Returns size * size RGBA pixels, row by row from v = 0. An unknown name gives opaque white, from
// the initial fill of 255.
std::vector<uint8_t> makeTexture(const std::string& name, int size) {
    size = std::max(size, 1);
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
    const auto it = painters().find(name);
    if (it == painters().end()) return px;
    auto to8 = [](float f) {
        // Adding 0.5 rounds to the nearest: 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres: at size 256 the first u is 0.5 / 256, and the last stays
            // below 1.
            const Texel t = it->second((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                       (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = to8(t.r), p[1] = to8(t.g), p[2] = to8(t.b), p[3] = to8(t.a);
        }
    return px;
}

} // namespace fc
