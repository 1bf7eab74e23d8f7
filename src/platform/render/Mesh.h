#pragma once
// Triangle meshes on the CPU side: the procedural primitives every scene builds from, and
// merging of static pieces into one mesh so a block of buildings costs one draw.
#include "platform/math/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fc {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Color color{1, 1, 1, 1}; // multiplies the material colour; merged meshes bake theirs here
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // triangles
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};
    size_t triangleCount() const { return indices.size() / 3; }
    void computeBounds();
};

// Unit-sized shapes centred on the origin: box 1x1x1, sphere of diameter 1, capsule and
// cylinder 2 high with radius 0.5, cone 1 high (base at -0.5), plane 10x10 facing up, quad
// 1x1 facing -Z (toward a camera looking along +Z).
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Count };

std::optional<Primitive> primitiveFromName(std::string_view name);
const char* primitiveName(Primitive p);
MeshData makePrimitive(Primitive p);

// Appends `part` transformed by `m` (normals by its inverse transpose), its vertex colours
// multiplied by `tint` and its uvs mapped to uv * uvTransform.xy + uvTransform.zw; the bounds
// grow to take it in.
void appendTransformed(MeshData& into, const MeshData& part, const Mat4& m,
                       const Color& tint = {1, 1, 1, 1}, const Vec4& uvTransform = {1, 1, 0, 0});

// Rewrites `out` as a two-sided sheet through a row-major grid of `columns` x `rows` points
// (cloth, flags): each side faces its own way, `thickness` apart, so both light correctly.
// Reuses the buffers of `out`; a grid smaller than 2x2 or short of points leaves it empty.
void buildSheet(MeshData& out, const std::vector<Vec3>& points, int columns, int rows,
                float thickness = 0.004f);

} // namespace fc
