#pragma once
// Value types of the navigation kind: areas and masks, build settings, query results.
// Nothing here depends on the path-finding library.
#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace fc {

// Area of a navigation polygon. A mask has bit `area` set for every area it admits, so
// the mask 3 admits walkable ground and roads.
enum class NavArea : int32_t {
    Obstacle = -1, // blocks agents and is never walked on (building walls, props)
    Walkable = 0,  // pavements, parks, rooftops
    Road = 1,
};
inline constexpr int kNavAreaCount = 16; // areas 0..15 fit a mask
inline constexpr int kNavAllAreas = -1;  // a mask that admits every area
constexpr int navAreaMask(NavArea a) {
    return 1 << static_cast<int>(a);
}

// How the mesh is voxelised and cut into tiles. Lengths in metres, slope in degrees.
struct NavBuildSettings {
    float cellSize = 0.3f;      // horizontal voxel size
    float cellHeight = 0.2f;    // vertical voxel size
    float agentHeight = 2.0f;   // clearance an agent needs
    float agentRadius = 0.5f;   // walls are kept this far from the mesh
    float agentMaxClimb = 0.5f; // steps up to this height are walked over
    float agentMaxSlope = 45.0f;
    int tileSize = 64;              // cells per tile side
    float regionMinSize = 8;        // islands smaller than this many cells (side) are dropped
    float regionMergeSize = 20;     // regions smaller than this are merged into neighbours
    float edgeMaxLength = 12;       // metres
    float edgeMaxError = 1.3f;      // cells
    float detailSampleDistance = 6; // cells; 0 keeps polygons flat
    float detailSampleMaxError = 1; // cells
    int buildThreads = 0;           // 0: one per core, at most 8
    Vec3 queryHalfExtents{2, 4, 2}; // search box for snapping path ends and agents
};

// A nearest point on the mesh.
struct NavHit {
    Vec3 position{0};
    float distance = 0; // from the sampled point
    int area = 0;       // NavArea of the polygon hit
};

enum class NavPathStatus { Complete, Partial, Invalid };

// A route as straight segments: corners[0] is the start, the last corner the end.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;
    float length() const;
};

} // namespace fc
