#pragma once
#include "platform/physics/Collider.h"

#include <vector>

namespace fc {

// A triangle mesh (static or kinematic use only) or, with convex set, the convex hull of
// the vertices (usable on dynamic bodies).
class MeshCollider : public Collider {
    FC_COMPONENT(MeshCollider, fc::Collider)
public:
    bool convex = false;
    std::vector<Vec3> vertices;
    std::vector<int32_t> indices; // three per triangle

    // Replaces the mesh; the shape is rebuilt at the next step.
    void setMesh(std::vector<Vec3> newVertices, std::vector<int32_t> newIndices);

    ShapeKey shapeKey() const override;
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;

private:
    int32_t version_ = 0;
};

} // namespace fc
