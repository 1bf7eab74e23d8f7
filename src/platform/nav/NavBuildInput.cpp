/*
 * Gathers boxes and meshes into one list of world-space triangles with an area for each. Both
 * entry points transform their corners, append them through addVertex and then add triangles whose
 * indices are shifted by the vertex count from before the call. The three arrays grow in step:
 * three floats per vertex, three indices and one area per triangle.
 */
#include "platform/nav/NavBuildInput.h"

#include "platform/core/Log.h"

#include <array>
#include <string>

namespace fc {

float NavPath::length() const {
    float sum = 0;
    // Starting at 1 makes a path with no corners or a single one measure 0.
    for (size_t i = 1; i < corners.size(); ++i)
        sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

namespace {
// Corner i of a unit box: bit 0 picks +x, bit 1 +y, bit 2 +z.
Vec3 boxCorner(int i) {
    return {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
}
// The six faces as corner quads (any winding: addBox orients each triangle outward).
constexpr std::array<std::array<int, 4>, 6> kBoxFaces{{
    {0, 2, 6, 4}, // -x
    {1, 3, 7, 5}, // +x
    {0, 1, 5, 4}, // -y
    {2, 3, 7, 6}, // +y
    {0, 1, 3, 2}, // -z
    {4, 5, 7, 6}, // +z
}};
} // namespace

int NavBuildInput::addVertex(const Vec3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3 - 1);
}

void NavBuildInput::addTriangle(int a, int b, int c, NavArea area) {
    triangles_.insert(triangles_.end(), {a, b, c});
    areas_.push_back(area);
}

void NavBuildInput::addBox(const Vec3& center, const Vec3& size, NavArea area,
                           const Mat4& toWorld) {
    std::array<Vec3, 8> world{};
    for (int i = 0; i < 8; ++i)
        world[i] = Vec3(toWorld * Vec4(center + boxCorner(i) * size, 1));
    const Vec3 mid = Vec3(toWorld * Vec4(center, 1));
    // Taken before the corners are appended, so that base + i names corner i of this box.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (const Vec3& v : world)
        addVertex(v);
    for (const auto& f : kBoxFaces) {
        const Vec3 faceMid = (world[f[0]] + world[f[1]] + world[f[2]] + world[f[3]]) * 0.25f;
        // The outward direction is measured after the transform, so a mirroring scale cannot turn
        // the box inside out. For the top face of an untransformed box, corners 2, 3, 7 give a
        // normal pointing down, so the triangle is stored as 2, 7, 3.
        const Vec3 outward = faceMid - mid;
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, {f[0], f[2], f[3]}}) {
            // The mesh builder takes a face as up-facing when (b - a) x (c - a) points up.
            const Vec3 n = glm::cross(world[t[1]] - world[t[0]], world[t[2]] - world[t[0]]);
            if (glm::dot(n, outward) >= 0)
                addTriangle(base + t[0], base + t[1], base + t[2], area);
            else
                addTriangle(base + t[0], base + t[2], base + t[1], area);
        }
    }
}

void NavBuildInput::addMesh(const std::vector<Vec3>& vertices,
                            const std::vector<int32_t>& triangles, NavArea area,
                            const Mat4& toWorld) {
    if (triangles.size() % 3 != 0)
        logError("NavBuildInput.addMesh: " + std::to_string(triangles.size()) +
                 " indices is not a whole number of triangles; the rest is ignored");
    const int base = static_cast<int>(vertices_.size() / 3);
    const int count = static_cast<int>(vertices.size());
    for (const Vec3& v : vertices)
        addVertex(Vec3(toWorld * Vec4(v, 1)));
    // Seven indices yield two triangles, and an empty list yields none. Corners keep the caller's
    // winding here, unlike in addBox.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Indices are checked against this mesh's own vertex count before the shift by base;
        // afterwards a bad one could land on a vertex of another shape.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            logError("NavBuildInput.addMesh: triangle " + std::to_string(i / 3) +
                     " has an index outside 0.." + std::to_string(count - 1) + "; skipped");
            continue;
        }
        addTriangle(base + a, base + b, base + c, area);
    }
}

void NavBuildInput::clear() {
    vertices_.clear();
    triangles_.clear();
    areas_.clear();
}

} // namespace fc
