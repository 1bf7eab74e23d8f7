/*
 * Appends camera-facing triangles to an FxMesh. Both builders add to what is already there, so
 * several effects can share one mesh, and indices are offset by the vertex count at entry.
 */
#include "platform/render/Effects.h"

namespace fc {

Color lerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void buildRibbon(FxMesh& out, const std::vector<Vec3>& points, const Vec3& eye, float startWidth,
                 float endWidth, const Color& startColor, const Color& endColor) {
    const size_t n = points.size();
    // A single point has no direction, and n - 1 would make t divide by zero.
    if (n < 2) return;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Uses the neighbours on both sides, clamped at the ends, so that bends are smoothed.
        const Vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vec3 side = glm::cross(along, eye - points[i]);
        side = normalizedOrZero(side);
        // Happens when neighbouring points coincide or the eye lies in line with the ribbon.
        if (side == Vec3(0)) side = kRight;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Color c = lerpColor(startColor, endColor, t);
        out.vertices.push_back({points[i] - side * half, {t, 0}, c});
        out.vertices.push_back({points[i] + side * half, {t, 1}, c});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Each point owns two vertices. With base 10, the first segment gives triangles 10, 11, 12
        // and 11, 13, 12.
        const uint32_t a = base + 2 * i;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

void buildBillboard(FxMesh& out, const Vec3& centre, const Vec3& eye, const Vec3& up, float size,
                    const Color& color) {
    const Vec3 toEye = normalizedOrZero(eye - centre);
    Vec3 right = normalizedOrZero(glm::cross(up, toEye));
    // Looking straight along up leaves no sideways direction, so a fixed one is used.
    if (right == Vec3(0)) right = kRight;
    const Vec3 u = glm::cross(toEye, right);
    const float h = size * 0.5f;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back({centre + (-right - u) * h, {0, 0}, color});
    out.vertices.push_back({centre + (right - u) * h, {1, 0}, color});
    out.vertices.push_back({centre + (right + u) * h, {1, 1}, color});
    out.vertices.push_back({centre + (-right + u) * h, {0, 1}, color});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace fc
