/*
 * Turns NavGeometry components into build input. collectNavGeometry walks the engine's objects,
 * and appendTo checks each component and hands its shape with the object's world matrix to
 * NavBuildInput. The result is a snapshot that does not follow later changes.
 */
#include "platform/nav/NavGeometry.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fc {

void NavGeometry::describe(ClassBuilder<NavGeometry>& c) {
    c.field("shape", &NavGeometry::shape);
    c.field("center", &NavGeometry::center);
    c.field("size", &NavGeometry::size);
    c.field("vertices", &NavGeometry::vertices);
    c.field("triangles", &NavGeometry::triangles);
    c.field("area", &NavGeometry::area);
}

void NavGeometry::appendTo(NavBuildInput& input) const {
    // The range is checked before the cast, so no out-of-range value is stored as a NavArea.
    // Skipping one bad component leaves the rest of the build unaffected.
    if (area < -1 || area >= kNavAreaCount) {
        logError("NavGeometry on '" + gameObject().name + "': area " + std::to_string(area) +
                 " is outside -1.." + std::to_string(kNavAreaCount - 1) + "; skipped");
        return;
    }
    const auto navArea = static_cast<NavArea>(area);
    const Mat4& toWorld = transform().localToWorld();
    if (shape == "Box")
        input.addBox(center, size, navArea, toWorld);
    else if (shape == "Mesh")
        input.addMesh(vertices, triangles, navArea, toWorld);
    else
        logError("NavGeometry on '" + gameObject().name + "': unknown shape '" + shape +
                 "' (Box or Mesh); skipped");
}

NavBuildInput collectNavGeometry(const Engine& engine) {
    NavBuildInput input;
    for (const auto& object : engine.objects()) {
        // Objects awaiting destruction are still in the list and must not leave their shape in the
        // mesh.
        if (object->isBeingDestroyed() || !object->activeInHierarchy()) continue;
        for (NavGeometry* g : object->getComponents<NavGeometry>())
            if (g->isActiveAndEnabled()) g->appendTo(input);
    }
    return input;
}

} // namespace fc
