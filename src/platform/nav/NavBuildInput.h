#pragma once
// Triangle soup in world space with an area per triangle: what the mesh is built from.
// The city generator can fill one directly; collectNavGeometry fills one from a scene.
#include "platform/nav/NavTypes.h"

#include <cstdint>
#include <vector>

namespace fc {

class NavBuildInput {
public:
    // A box of full `size` around `center`, placed by `toWorld` (a transform's matrix).
    void addBox(const Vec3& center, const Vec3& size, NavArea area, const Mat4& toWorld = Mat4(1));
    // Triangles by index triples into `vertices`; a triangle whose corners run clockwise seen
    // from its front is walkable when its front faces up. Bad indices are logged and skipped.
    void addMesh(const std::vector<Vec3>& vertices, const std::vector<int32_t>& triangles,
                 NavArea area, const Mat4& toWorld = Mat4(1));
    void clear();

    bool empty() const { return areas_.empty(); }
    size_t triangleCount() const { return areas_.size(); }
    const std::vector<float>& vertices() const { return vertices_; } // x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; } // three indices each
    const std::vector<NavArea>& areas() const { return areas_; }     // one per triangle

private:
    int addVertex(const Vec3& v);
    void addTriangle(int a, int b, int c, NavArea area);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<NavArea> areas_;
};

} // namespace fc
