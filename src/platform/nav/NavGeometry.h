#pragma once
// Marks its object as navigation geometry: a box or a triangle mesh in the object's local
// space, with an area. The mesh is built from the active ones (collectNavGeometry); moving
// or switching one changes the mesh only at the next NavMeshWorld::build.
#include "platform/core/Component.h"
#include "platform/nav/NavBuildInput.h"

#include <string>
#include <vector>

namespace fc {

class Engine;

class NavGeometry : public Component {
    FC_COMPONENT(NavGeometry, Component)
public:
    std::string shape = "Box";      // "Box" or "Mesh"
    Vec3 center{0};                 // box centre, local metres
    Vec3 size{1};                   // box full size, local metres
    std::vector<Vec3> vertices;     // mesh corners, local metres
    std::vector<int32_t> triangles; // mesh index triples
    int32_t area = 0;               // NavArea: -1 obstacle, 0 walkable, 1 road, up to 15

    // Adds this geometry in world space; an unknown shape or area is logged and skipped.
    void appendTo(NavBuildInput& input) const;
};

// Every active and enabled NavGeometry of the loaded scenes, in world space.
NavBuildInput collectNavGeometry(const Engine& engine);

} // namespace fc
