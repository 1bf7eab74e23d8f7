/*
 * Builds triangle meshes in memory: named primitives, transformed copies baked into one mesh, and
 * two-sided sheets. makePrimitive picks a builder, which composes its shape from flat quads,
 * profiles revolved around Y and disc caps, then computes the bounds. The builders share one
 * winding rule: for a triangle (a, b, c), cross(b - a, c - a) points along the surface normal. No
 * state is kept between calls.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace fc {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Indexed by the enum value, so the names must stay in the order of Primitive.
constexpr std::array<const char*, static_cast<size_t>(Primitive::Count)> kNames = {
    "box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"};

// Each quad gets four vertices of its own, so neighbouring faces keep separate normals and sharp
// edges. With u = +X and v = +Y, cross(v, u) is -Z, the front of the box.
void addQuad(MeshData& m, Vec3 origin, Vec3 u, Vec3 v, Vec2 uvScale = {1, 1}) {
    const Vec3 n =
        glm::normalize(glm::cross(v, u)); // left-handed: u right, v up -> faces toward -w
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({origin, n, {0, 0}});
    m.vertices.push_back({origin + u, n, {uvScale.x, 0}});
    m.vertices.push_back({origin + u + v, n, {uvScale.x, uvScale.y}});
    m.vertices.push_back({origin + v, n, {0, uvScale.y}});
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}); // front (-Z)
    addQuad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0});  // back (+Z)
    addQuad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}); // left (-X)
    addQuad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0});  // right (+X)
    addQuad(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1});  // top
    addQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}); // bottom
    return m;
}

// A surface of revolution around Y from a profile of (radius, y) points.
MeshData lathe(const std::vector<Vec2>& profile, int segments) {
    // Needs at least two profile points, since v divides by rows - 1. List them from low y to
    // high: the winding is fixed, so a descending profile would give triangles that face the axis.
    MeshData m;
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // Profile normal from the neighbouring points.
        const Vec2 a = profile[static_cast<size_t>(std::max(r - 1, 0))];
        const Vec2 b = profile[static_cast<size_t>(std::min(r + 1, rows - 1))];
        const Vec2 d = b - a;
        // Turning the tangent by 90 degrees gives the normal: the cone's (-0.5, 1) becomes (1,
        // 0.5), outward and partly up. Coincident neighbours have no tangent and fall back to
        // straight up.
        Vec2 n2 = glm::length(d) > 1e-6f ? glm::normalize(Vec2(d.y, -d.x)) : Vec2(0, 1);
        if (n2.x < 0) n2 = -n2;
        // One vertex more than segments: the last repeats the first position but has u = 1 instead
        // of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float ang = t * 2 * kPi;
            const float c = std::cos(ang), sn = std::sin(ang);
            const Vec2 p = profile[static_cast<size_t>(r)];
            Vec3 normal{n2.x * c, n2.y, n2.x * sn};
            m.vertices.push_back({{p.x * c, p.y, p.x * sn},
                                  normal,
                                  {t, static_cast<float>(r) / static_cast<float>(rows - 1)}});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rows); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t i0 = r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    return m;
}

// A flat disc cap at height y facing up or down.
void addCap(MeshData& m, float radius, float y, bool up, int segments) {
    // The cap has rim vertices of its own instead of sharing the side's, so the edge is shaded
    // sharp.
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float ang = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
        const float c = std::cos(ang), sn = std::sin(ang);
        m.vertices.push_back(
            {{radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        const uint32_t a = centre + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

// Sweeps phi from -90 to 90 degrees to trace a half circle for lathe. rings must be even for rings
// / 2 to land on the equator; both callers pass 12.
MeshData sphere(float radius, float halfStretch, int rings, int segments) {
    std::vector<Vec2> profile;
    // Lower hemisphere, then upper; a capsule pushes the halves apart.
    for (int r = 0; r <= rings; ++r) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float y = radius * std::sin(phi) + (phi < 0   ? -halfStretch
                                                  : phi > 0 ? halfStretch
                                                            : 0);
        profile.push_back({radius * std::cos(phi), y});
        // A capsule needs the equator twice, once at each end of its straight wall. With radius
        // and halfStretch 0.5 those rows lie at y = -0.5 and 0.5, and the poles at -1 and 1.
        if (halfStretch > 0 && r == rings / 2)
            profile.back().y = -halfStretch, profile.push_back({radius, halfStretch});
    }
    return lathe(profile, segments);
}

MeshData cylinder() {
    MeshData m = lathe({{0.5f, -1}, {0.5f, 1}}, 24);
    addCap(m, 0.5f, 1, true, 24);
    addCap(m, 0.5f, -1, false, 24);
    return m;
}

MeshData cone() {
    MeshData m = lathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, 24);
    addCap(m, 0.5f, -0.5f, false, 24);
    return m;
}

MeshData plane() {
    MeshData m;
    addQuad(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {10, 10});
    return m;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0});
    return m;
}

} // namespace

void MeshData::computeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    // Starts from a real vertex, not from zero, or a mesh away from the origin would get a box
    // stretched to reach it.
    boundsMin = boundsMax = vertices.front().position;
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

std::optional<Primitive> primitiveFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Primitive>(i);
    return std::nullopt;
}

// p must be below Count, which has no entry in the table.
const char* primitiveName(Primitive p) {
    return kNames[static_cast<size_t>(p)];
}

MeshData makePrimitive(Primitive p) {
    MeshData m;
    switch (p) {
    case Primitive::Box:
        m = box();
        break;
    case Primitive::Sphere:
        m = sphere(0.5f, 0, 12, 24);
        break;
    case Primitive::Capsule:
        m = sphere(0.5f, 0.5f, 12, 24);
        break;
    case Primitive::Cylinder:
        m = cylinder();
        break;
    case Primitive::Cone:
        m = cone();
        break;
    case Primitive::Plane:
        m = plane();
        break;
    case Primitive::Quad:
    // Count is no shape; it shares the quad so that every enumerator yields a mesh.
    case Primitive::Count:
        m = quad();
        break;
    }
    m.computeBounds();
    return m;
}

void appendTransformed(MeshData& into, const MeshData& part, const Mat4& m, const Color& tint,
                       const Vec4& uvTransform) {
    if (part.vertices.empty()) return;
    // Read before any vertex is added: the bounds of an empty target must be replaced by the first
    // point, not grown from whatever they held.
    const bool first = into.vertices.empty();
    const auto base = static_cast<uint32_t>(into.vertices.size());
    // With a scale of (2, 1, 1) a normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing, which
    // stays perpendicular to the stretched surface. The upper 3x3 of m must be invertible.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    into.vertices.reserve(into.vertices.size() + part.vertices.size());
    for (const auto& v : part.vertices) {
        const Vec3 n = nm * v.normal;
        const Vec3 p = Vec3(m * Vec4(v.position, 1));
        into.vertices.push_back(
            {p,
             glm::length(n) > 0 ? glm::normalize(n) : n,
             v.uv * Vec2(uvTransform) + Vec2(uvTransform.z, uvTransform.w),
             {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a}});
        if (first && into.vertices.size() == 1) into.boundsMin = into.boundsMax = p;
        into.boundsMin = glm::min(into.boundsMin, p);
        into.boundsMax = glm::max(into.boundsMax, p);
    }
    into.indices.reserve(into.indices.size() + part.indices.size());
    for (uint32_t i : part.indices)
        into.indices.push_back(base + i);
}

} // namespace fc

namespace fc {

void buildSheet(MeshData& out, const std::vector<Vec3>& points, int columns, int rows,
                float thickness) {
    out.vertices.clear();
    out.indices.clear();
    // Clamped before the cast, as a negative count would become a huge size_t and pass the test
    // for at least 2.
    const auto cols = static_cast<size_t>(std::max(columns, 0));
    const auto rws = static_cast<size_t>(std::max(rows, 0));
    if (cols < 2 || rws < 2 || points.size() < cols * rws) {
        out.boundsMin = out.boundsMax = Vec3(0);
        return;
    }
    auto at = [&](size_t r, size_t c) { return points[r * cols + c]; };
    const size_t n = cols * rws;
    // The first n vertices are the front, the next n the back in the same order, so adding n to an
    // index gives its twin on the other side.
    out.vertices.resize(n * 2);
    for (size_t r = 0; r < rws; ++r)
        for (size_t c = 0; c < cols; ++c) {
            // Taking the difference across both neighbours smooths the normal; at a border the
            // point itself stands in for the neighbour it lacks.
            const Vec3 across = at(r, std::min(c + 1, cols - 1)) - at(r, c > 0 ? c - 1 : 0);
            const Vec3 along = at(std::min(r + 1, rws - 1), c) - at(r > 0 ? r - 1 : 0, c);
            // With columns going +X and rows going -Y, as in a hanging cloth, the front normal
            // comes out as +Z.
            Vec3 normal = glm::cross(along, across);
            const float len = glm::length(normal);
            normal = len > 1e-9f ? normal / len : Vec3(0, 0, 1);
            const Vec2 uv{static_cast<float>(c) / static_cast<float>(cols - 1),
                          static_cast<float>(r) / static_cast<float>(rws - 1)};
            const Vec3 p = at(r, c);
            out.vertices[r * cols + c] = {p + normal * (thickness * 0.5f), normal, uv};
            out.vertices[n + r * cols + c] = {p - normal * (thickness * 0.5f), -normal, uv};
        }
    // Each cell has two triangles per side, so 12 indices: a grid of 3 x 2 points gives 12
    // vertices and 24 indices.
    out.indices.reserve((cols - 1) * (rws - 1) * 12);
    for (size_t r = 0; r + 1 < rws; ++r)
        for (size_t c = 0; c + 1 < cols; ++c) {
            const auto a = static_cast<uint32_t>(r * cols + c), b = a + 1,
                       d = static_cast<uint32_t>(a + cols), e = d + 1;
            const auto back = static_cast<uint32_t>(n);
            out.indices.insert(out.indices.end(), {a, d, b, b, d, e});
            out.indices.insert(out.indices.end(),
                               {a + back, b + back, d + back, b + back, e + back, d + back});
        }
    out.computeBounds();
}

} // namespace fc
