#pragma once
// Camera-facing geometry that effects build each frame: ribbons (lines, trails) and
// particle quads, with a colour per vertex.
#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fc {

struct FxVertex {
    Vec3 position{0};
    Vec2 uv{0};
    Color color;
};

struct FxMesh {
    std::string texture; // procedural texture name; "" plain
    bool additive = false;
    std::vector<FxVertex> vertices;
    std::vector<uint32_t> indices;
};

// A ribbon through `points` facing the eye, width and colour interpolated along it.
void buildRibbon(FxMesh& out, const std::vector<Vec3>& points, const Vec3& eye, float startWidth,
                 float endWidth, const Color& startColor, const Color& endColor);
// A square of side `size` centred on `centre`, facing the eye.
void buildBillboard(FxMesh& out, const Vec3& centre, const Vec3& eye, const Vec3& up, float size,
                    const Color& color);

Color lerpColor(const Color& a, const Color& b, float t);

} // namespace fc
