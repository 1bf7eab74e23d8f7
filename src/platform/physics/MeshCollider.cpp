/*
 * Turns vertex and index lists into a Bullet shape: a convex hull of the vertices, or a triangle
 * mesh that owns its triangle data. setMesh swaps the lists and raises a version that is part of
 * shapeKey, so a new mesh of the same size still gives a different key. Input that yields no
 * geometry is logged and becomes an empty shape.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <btBulletCollisionCommon.h>

namespace fc {
namespace {

// A base class so that the triangles are built before btBvhTriangleMeshShape, which reads them in
// its constructor, and are destroyed after it; a plain member would come too late.
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> mesh;
};

// A triangle-mesh shape that owns its triangles.
class OwnedMeshShape : private MeshHolder, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

} // namespace

void MeshCollider::describe(ClassBuilder<MeshCollider>& c) {
    c.field("convex", &MeshCollider::convex);
    c.field("vertices", &MeshCollider::vertices);
    c.field("indices", &MeshCollider::indices);
}

void MeshCollider::setMesh(std::vector<Vec3> newVertices, std::vector<int32_t> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    ++version_;
    markChanged();
}

Collider::ShapeKey MeshCollider::shapeKey() const {
    return {convex ? 1.0f : 0.0f,
            static_cast<float>(vertices.size()),
            static_cast<float>(indices.size()),
            static_cast<float>(version_),
            0,
            0,
            0,
            0};
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) const {
    const btVector3 s(scale.x, scale.y, scale.z);
    if (convex) {
        if (vertices.empty()) {
            logError("MeshCollider on \"" + gameObject().name +
                     "\": no vertices; using an empty shape");
            return std::make_unique<btEmptyShape>();
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update, which then runs once after the loop
        // instead of once per point.
        for (const Vec3& v : vertices)
            hull->addPoint(btVector3(v.x, v.y, v.z), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(s);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto n = static_cast<int32_t>(vertices.size());
    // Indices left over after the last full triple are ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            logError("MeshCollider on \"" + gameObject().name + "\": triangle " +
                     std::to_string(i / 3) + " indexes outside the vertices; skipped");
            // Only this triangle is lost; the rest of the mesh is still built.
            continue;
        }
        auto v = [this](int32_t k) {
            const Vec3& p = vertices[static_cast<size_t>(k)];
            return btVector3(p.x, p.y, p.z);
        };
        mesh->addTriangle(v(a), v(b), v(c));
    }
    if (mesh->getNumTriangles() == 0) {
        logError("MeshCollider on \"" + gameObject().name +
                 "\": no triangles; using an empty shape");
        return std::make_unique<btEmptyShape>();
    }
    auto shape = std::make_unique<OwnedMeshShape>(std::move(mesh));
    shape->setLocalScaling(s);
    return shape;
}

} // namespace fc
