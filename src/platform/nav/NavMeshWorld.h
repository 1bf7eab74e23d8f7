#pragma once
// The navigation mesh of an engine and the crowd of agents on it: one per engine, as
// engine.service<NavMeshWorld>(). The mesh is built from the active NavGeometry of the loaded
// scenes (or from a triangle soup) when build() is called, or on first need when it never
// was. Agents move once a frame, after the frame hooks (the Animation phase).
#include "platform/core/Handle.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;

namespace fc {

class Engine;
class NavMeshAgent;

class NavMeshWorld {
public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // Read by the next build.
    NavBuildSettings settings;

    // ---- mesh ---------------------------------------------------------------------------
    // Builds (or rebuilds) from the scene's active NavGeometry, or from `input`. Agents are put
    // back on the new mesh and keep their destinations. False when nothing walkable came out.
    bool build();
    bool build(const NavBuildInput& input);
    // As build(), keeping the mesh in `cacheFile` and loading it from there while the scene's
    // geometry, the settings and `sourceKey` (what the caller made the geometry from) are the
    // same. A missing, stale or damaged cache is built again (logged); an empty path builds.
    bool buildCached(const std::filesystem::path& cacheFile, uint64_t sourceKey);
    bool hasMesh() const { return mesh_ != nullptr; }
    const NavBuildReport& lastBuild() const { return report_; }

    // ---- queries (any hook; results are copies) ------------------------------------------
    // The mesh point nearest `point` on an area admitted by `areaMask`, no farther than
    // `maxDistance` metres; empty when there is none.
    std::optional<NavHit> SamplePosition(const Vec3& point, float maxDistance,
                                         int areaMask = kNavAllAreas);
    // The route between the mesh points nearest `from` and `to` (within settings'
    // queryHalfExtents); Partial when `to` cannot be reached, Invalid when either end is off
    // the mesh.
    NavPath CalculatePath(const Vec3& from, const Vec3& to, int areaMask = kNavAllAreas);

    // ---- agents -------------------------------------------------------------------------
    // Moves every enlisted agent by `seconds` of game time; the engine calls it each frame.
    void step(float seconds);
    // For NavMeshAgent: enlist on enable, delist on disable.
    void enlist(NavMeshAgent& agent);
    void delist(NavMeshAgent& agent);
    // Gives the agent a crowd slot (building the mesh on first need); false when it is off the
    // mesh.
    bool attach(NavMeshAgent& agent);
    NavCrowd& crowd() { return crowd_; }

private:
    bool ensureMesh();
    // Makes `mesh` the current one (null: none); agents come back on it.
    bool adopt(NavMeshPtr mesh, const NavBuildReport& report);
    bool resetCrowd(int capacity, float maxRadius);

    Engine& engine_;
    int systemId_ = 0;
    bool everBuilt_ = false;
    NavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    NavCrowd crowd_;
    NavBuildReport report_;
    std::vector<Handle<NavMeshAgent>> agents_;
};

} // namespace fc
