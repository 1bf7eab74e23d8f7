#pragma once
// The generated city as plain data: roads, blocks, buildings, props, the lane graph that
// traffic drives on, the walker graph on the pavements and the named anchors level files use.
// World metres, the city centred on the origin, ground at y = 0.
#include "platform/math/Math.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

struct CityRect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float width() const { return maxX - minX; }
    float depth() const { return maxZ - minZ; }
    Vec3 center(float y = 0) const { return {(minX + maxX) / 2, y, (minZ + maxZ) / 2}; }
    CityRect shrunk(float by) const { return {minX + by, minZ + by, maxX - by, maxZ - by}; }
    // True when the interiors share area (touching edges do not overlap).
    bool overlaps(const CityRect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    bool contains(float x, float z) const {
        return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
    }
};

// A straight road across the whole city: along Z (at x = coord) or along X (at z = coord).
struct CityRoad {
    int id = 0;
    bool alongZ = true;
    float coord = 0;
    float width = 0;
    int lanesPerDirection = 1;
    float speed = 10;
    float from = 0, to = 0; // extent along its axis
    bool avenue = false;
    std::string name() const { return "R" + std::to_string(id); }
    // The road's area seen from above.
    CityRect area() const;
    // The centreline point at `t` (0..1) along it.
    Vec3 pointAt(float t) const;
};

struct CityBlock {
    int id = 0;
    int ix = 0, iz = 0;
    CityRect area; // kerb to kerb, pavement included
    std::string district;
    bool square = false;
};

struct CityBuilding {
    int id = 0;
    int block = 0;
    CityRect footprint;
    float base = 0;    // ground under it (the pavement top)
    float height = 10; // of the walls above the base; the roof slab sits on them
    int floors = 3;
    Color color{1, 1, 1, 1};
    Color roofColor{0.5f, 0.5f, 0.5f, 1};
    std::string district;
    static constexpr float kRoofSlab = 0.25f; // the walkable roof on top of the walls
    std::string name() const { return "B" + std::to_string(id); }
    float roofY() const { return base + height + kRoofSlab; }
};

// A prop placed by the generator. `name` and `tag` are what the game code looks for.
struct CityProp {
    std::string name;
    std::string tag;
    Vec3 position{0};
    float yaw = 0; // degrees about +Y; the prop's front faces its forward
};

// A directed lane of one road segment, from one intersection's edge to the next.
struct CityLane {
    int id = 0;
    int road = 0;
    Vec3 start{0}, end{0};
    float width = 3.5f;
    float speed = 10;
    int fromIntersection = -1, toIntersection = -1;
    std::vector<int> next; // lanes reachable through the intersection at `end`
};

struct CityIntersection {
    int id = 0;
    Vec3 center{0};
    CityRect area;
    std::vector<int> incoming, outgoing;
};

struct LaneGraph {
    std::vector<CityLane> lanes;
    std::vector<CityIntersection> intersections;
    // True when every lane can reach every other (one strongly connected component).
    bool stronglyConnected() const;
};

// Walkers' paths: points on the pavements joined by segments; crossings join blocks.
struct WalkGraph {
    std::vector<Vec3> nodes;
    std::vector<std::array<int, 2>> edges;
    bool connected() const;
};

struct CityAnchor {
    Vec3 position{0};
    float yaw = 0;
};

struct CityLayout {
    uint64_t seed = 0;
    CityRect bounds;
    std::vector<CityRoad> roads;
    std::vector<CityBlock> blocks;
    std::vector<CityBuilding> buildings;
    std::vector<CityProp> props;
    std::vector<CityRect> crosswalks; // painted zebra areas
    std::vector<CityRect> parking;    // parking bays in the kerb strip
    LaneGraph lanes;
    WalkGraph walk;
    std::map<std::string, CityAnchor> anchors; // "roof:B12", "spawn:0", "parking:3"...

    // A named anchor, or a road point "road:R3@0.4" (fraction along the road, 0.5 when
    // omitted). Empty when the name does not resolve.
    std::optional<CityAnchor> anchor(std::string_view name) const;
};

} // namespace fc
