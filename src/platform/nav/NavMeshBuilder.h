#pragma once
// Builds a tiled navigation mesh from a triangle soup, one tile per worker at a time.
// Internal to the navigation kind: the result is the library's own mesh type.
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavTypes.h"

#include <memory>

class dtNavMesh;

namespace fc {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildReport {
    int tilesX = 0;
    int tilesZ = 0;
    int tilesWithPolygons = 0;
    int polygons = 0;
    int failedTiles = 0;
    double seconds = 0;
};

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavBuildSettings& settings) : settings_(settings) {}
    // Null when the input is empty or the library refuses the mesh (logged).
    NavMeshPtr build(const NavBuildInput& input, NavBuildReport* report = nullptr) const;

private:
    NavBuildSettings settings_;
};

} // namespace fc
