/*
 * Turns a triangle soup into a tiled Detour mesh by running the Recast pipeline once per tile.
 * build() resets the report and hands over to a TiledBuild, whose run() fixes one grid
 * configuration, gives each triangle an area, sorts triangles into per-tile buckets and lets
 * worker threads pull tile indices from a shared counter. The workers read the configuration,
 * buckets and areas and write to their own result slots. The calling thread alone touches the
 * mesh, adding tiles once the workers have joined, and each tile's bytes then pass from the result
 * slot to the mesh.
 */
#include "platform/nav/NavMeshBuilder.h"

#include "platform/core/Log.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace fc {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Recast keeps 0 for "not walkable"; our area a is stored as a + 1 while voxelising.
unsigned char voxelArea(NavArea a) {
    // Obstacle triangles get the null area instead of being dropped, so they still fill the
    // heightfield as solid matter. Other areas shift up by one: 0 is stored as 1, 3 as 4.
    return a == NavArea::Obstacle ? RC_NULL_AREA
                                  : static_cast<unsigned char>(static_cast<int>(a) + 1);
}

// A tile ends in one of three states: data set, failed set, or neither, which means there is
// nothing to walk on and is no error. The struct has no destructor, so whoever takes data must
// hand it to the mesh or release it with dtFree.
struct TileResult {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    bool failed = false;
};

// Per-worker scratch that frees the library's buffers however a tile ends.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // The Recast free functions accept null, so a tile that returns before every buffer exists is
    // cleaned up the same way.
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

class TiledBuild {
public:
    TiledBuild(const NavBuildSettings& s, const NavBuildInput& in) : s_(s), in_(in) {}

    NavMeshPtr run(NavBuildReport& report);

private:
    void bucketTriangles();
    TileResult buildTile(rcContext& ctx, int tx, int tz) const;

    // Held by reference: settings and input must outlive this object. In build() it is a temporary
    // that lives for one expression.
    const NavBuildSettings& s_;
    const NavBuildInput& in_;
    // Common to all tiles; buildTile() takes a copy and changes only the bounds.
    rcConfig cfg_{};
    float bmin_[3]{};
    float bmax_[3]{};
    int tilesX_ = 0;
    int tilesZ_ = 0;
    // Side of a tile in world units, without the border.
    float tileWorld_ = 0;
    std::vector<std::vector<int>> buckets_; // triangles touching each tile (with border)
    std::vector<unsigned char> voxelAreas_; // per triangle, slope-checked
};

void TiledBuild::bucketTriangles() {
    buckets_.assign(static_cast<size_t>(tilesX_) * tilesZ_, {});
    const auto& v = in_.vertices();
    const auto& t = in_.triangles();
    // buildTile() widens its heightfield by this same border, so a triangle that touches only the
    // border strip must be in that tile's bucket too. Without it the surface near a seam would
    // look like an edge and be eroded.
    const float border = static_cast<float>(cfg_.borderSize) * cfg_.cs;
    for (size_t tri = 0; tri < in_.triangleCount(); ++tri) {
        // Index 0 is world x and index 1 is world z. Height is ignored because a tile spans the
        // full vertical range.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* p = &v[static_cast<size_t>(t[tri * 3 + k]) * 3];
            lo[0] = std::min(lo[0], p[0]), hi[0] = std::max(hi[0], p[0]);
            lo[1] = std::min(lo[1], p[2]), hi[1] = std::max(hi[1], p[2]);
        }
        // Maps a world coordinate to a tile index. The border can push a box past the grid, hence
        // the clamp: with 4 tiles of 10 units, an offset of -1.5 floors to -1 and becomes 0, and
        // 41 gives 4 and becomes 3.
        auto cell = [&](float w, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((w - origin) / tileWorld_)), 0,
                              count - 1);
        };
        const int x0 = cell(lo[0] - border, bmin_[0], tilesX_),
                  x1 = cell(hi[0] + border, bmin_[0], tilesX_);
        const int z0 = cell(lo[1] - border, bmin_[2], tilesZ_),
                  z1 = cell(hi[1] + border, bmin_[2], tilesZ_);
        // This goes by the bounding box, so a long diagonal triangle also lands in tiles it does
        // not cross. Rasterising clips it there, which costs time but does not change the result.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                buckets_[static_cast<size_t>(z) * tilesX_ + x].push_back(static_cast<int>(tri));
    }
}

// Runs the whole pipeline for one tile. Several threads call it at once on the same object, so it
// must stay const and keep its working data in locals.
TileResult TiledBuild::buildTile(rcContext& ctx, int tx, int tz) const {
    TileResult out;
    const auto& bucket = buckets_[static_cast<size_t>(tz) * tilesX_ + tx];
    if (bucket.empty()) return out;

    rcConfig cfg = cfg_;
    cfg.bmin[0] = bmin_[0] + static_cast<float>(tx) * tileWorld_;
    cfg.bmin[1] = bmin_[1];
    cfg.bmin[2] = bmin_[2] + static_cast<float>(tz) * tileWorld_;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld_;
    cfg.bmax[1] = bmax_[1];
    cfg.bmax[2] = cfg.bmin[2] + tileWorld_;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The heightfield must also see the ground just outside the tile. For tile 2 of 10 units with
    // origin 0 and a border of 1.5, the tile covers 20 to 30 and the heightfield 18.5 to 31.5.
    cfg.bmin[0] -= border, cfg.bmin[2] -= border;
    cfg.bmax[0] += border, cfg.bmax[2] += border;

    TileScratch sc;
    sc.solid = rcAllocHeightfield();
    if (!sc.solid || !rcCreateHeightfield(&ctx, *sc.solid, cfg.width, cfg.height, cfg.bmin,
                                          cfg.bmax, cfg.cs, cfg.ch)) {
        out.failed = true;
        return out;
    }
    const auto& v = in_.vertices();
    const auto& t = in_.triangles();
    for (int tri : bucket) {
        const float* a = &v[static_cast<size_t>(t[static_cast<size_t>(tri) * 3]) * 3];
        const float* b = &v[static_cast<size_t>(t[static_cast<size_t>(tri) * 3 + 1]) * 3];
        const float* c = &v[static_cast<size_t>(t[static_cast<size_t>(tri) * 3 + 2]) * 3];
        if (!rcRasterizeTriangle(&ctx, a, b, c, voxelAreas_[static_cast<size_t>(tri)], *sc.solid,
                                 cfg.walkableClimb)) {
            out.failed = true;
            return out;
        }
    }
    // The order matters: the first filter makes low steps walkable, and the next two then take
    // walkability away from ledges and from spaces too low to stand in, including steps just
    // granted.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *sc.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *sc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *sc.solid);

    // Allocated together and checked at the head of the chain below, which stops at the first
    // failing step so that no step reads unfinished input. Erosion comes before the regions
    // because they are cut from the ground that is left after shrinking it by the agent's radius.
    sc.chf = rcAllocCompactHeightfield();
    sc.cset = rcAllocContourSet();
    sc.pmesh = rcAllocPolyMesh();
    sc.dmesh = rcAllocPolyMeshDetail();
    // Monotone regions: the fastest partition that keeps areas apart (a city builds within
    // 2 s even on one core); straight-path smoothing hides its long thin polygons.
    const bool ok =
        sc.chf && sc.cset && sc.pmesh && sc.dmesh &&
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *sc.solid,
                                  *sc.chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *sc.chf) &&
        rcBuildRegionsMonotone(&ctx, *sc.chf, cfg.borderSize, cfg.minRegionArea,
                               cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *sc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *sc.cset);
    if (!ok) {
        out.failed = true;
        return out;
    }
    // Nothing walkable remained, so the tile counts as empty and not as failed.
    if (sc.cset->nconts == 0) return out;
    if (!rcBuildPolyMesh(&ctx, *sc.cset, cfg.maxVertsPerPoly, *sc.pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *sc.pmesh, *sc.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *sc.dmesh)) {
        out.failed = true;
        return out;
    }
    if (sc.pmesh->npolys == 0) return out;
    // Back from voxel areas to ours; a polygon's flag bit is its area, matched by masks.
    for (int i = 0; i < sc.pmesh->npolys; ++i) {
        // A stored 1 becomes area 0 with flag 1, and a stored 4 becomes area 3 with flag 8. The
        // flags are 16 bits wide, so this scheme has room for areas 0 to 15.
        const int area = std::clamp(static_cast<int>(sc.pmesh->areas[i]) - 1, 0, kNavAreaCount - 1);
        sc.pmesh->areas[i] = static_cast<unsigned char>(area);
        sc.pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams p{};
    p.verts = sc.pmesh->verts;
    p.vertCount = sc.pmesh->nverts;
    p.polys = sc.pmesh->polys;
    p.polyAreas = sc.pmesh->areas;
    p.polyFlags = sc.pmesh->flags;
    p.polyCount = sc.pmesh->npolys;
    p.nvp = sc.pmesh->nvp;
    p.detailMeshes = sc.dmesh->meshes;
    p.detailVerts = sc.dmesh->verts;
    p.detailVertsCount = sc.dmesh->nverts;
    p.detailTris = sc.dmesh->tris;
    p.detailTriCount = sc.dmesh->ntris;
    // Detour takes these in world units, while cfg holds the same limits in whole cells.
    p.walkableHeight = s_.agentHeight;
    p.walkableRadius = s_.agentRadius;
    p.walkableClimb = s_.agentMaxClimb;
    p.tileX = tx;
    // Detour numbers its tile grid by x and y; its y is our z.
    p.tileY = tz;
    p.tileLayer = 0;
    // These bounds no longer include the border, and the vertices are stored relative to them, so
    // cfg's wider bounds would shift the tile.
    rcVcopy(p.bmin, sc.pmesh->bmin);
    rcVcopy(p.bmax, sc.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    // Packs everything into one block of its own, so the scratch buffers can go when this returns.
    // The block lives on in out.data until run() hands it over.
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        out.failed = true;
        return out;
    }
    out.polygons = sc.pmesh->npolys;
    return out;
}

// The input must not be empty; build() checks that. Null comes back only when the mesh itself
// cannot be set up: a failed tile is counted in the report and leaves a hole in an otherwise
// usable mesh.
NavMeshPtr TiledBuild::run(NavBuildReport& report) {
    rcCalcBounds(in_.vertices().data(), static_cast<int>(in_.vertices().size() / 3), bmin_, bmax_);
    // Room above the highest surface for an agent to stand on it.
    bmax_[1] += s_.agentHeight;

    // The lower limits keep a zero or negative setting from breaking the divisions below.
    cfg_.cs = std::max(0.01f, s_.cellSize);
    cfg_.ch = std::max(0.01f, s_.cellHeight);
    cfg_.walkableSlopeAngle = s_.agentMaxSlope;
    // Rounding goes against the agent: up for height and radius, down for climb. With cells 0.2
    // high, a height of 1.9 needs 10 cells (9.5 rounded up) and a climb of 0.5 allows 2 (2.5
    // rounded down).
    cfg_.walkableHeight = static_cast<int>(std::ceil(s_.agentHeight / cfg_.ch));
    cfg_.walkableClimb = static_cast<int>(std::floor(s_.agentMaxClimb / cfg_.ch));
    cfg_.walkableRadius = static_cast<int>(std::ceil(s_.agentRadius / cfg_.cs));
    cfg_.maxEdgeLen = static_cast<int>(s_.edgeMaxLength / cfg_.cs);
    cfg_.maxSimplificationError = s_.edgeMaxError;
    // The settings give a side length in cells and Recast wants an area, so 8 becomes 64.
    cfg_.minRegionArea = static_cast<int>(s_.regionMinSize * s_.regionMinSize);
    cfg_.mergeRegionArea = static_cast<int>(s_.regionMergeSize * s_.regionMergeSize);
    cfg_.maxVertsPerPoly = 6;
    cfg_.tileSize = std::max(8, s_.tileSize);
    // The border must be wider than the erosion radius, because erosion treats the heightfield's
    // outer edge as a wall and would otherwise eat into the tile. A radius of 3 cells gives a
    // border of 6, and a tile of 64 then needs a grid 76 wide.
    cfg_.borderSize = cfg_.walkableRadius + 3;
    cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
    cfg_.detailSampleDist = s_.detailSampleDistance < 0.9f ? 0 : cfg_.cs * s_.detailSampleDistance;
    cfg_.detailSampleMaxError = cfg_.ch * s_.detailSampleMaxError;

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin_, bmax_, cfg_.cs, &gw, &gh);
    // Polygon references have 22 bits for tile and polygon indices; big worlds get bigger tiles.
    int tileBits = 0;
    // Doubles the tile side until there are at most 16384 tiles. For 20000 x 20000 cells, a side
    // of 64 gives 313 x 313 = 97969 tiles (17 bits), 128 gives 157 x 157 = 24649 (15 bits), and
    // 256 gives 79 x 79 = 6241 (13 bits), which ends the loop.
    for (;;) {
        tilesX_ = (gw + cfg_.tileSize - 1) / cfg_.tileSize;
        tilesZ_ = (gh + cfg_.tileSize - 1) / cfg_.tileSize;
        const int tiles = tilesX_ * tilesZ_;
        tileBits = 0;
        while ((1 << tileBits) < tiles)
            ++tileBits;
        if (tileBits <= 14) break;
        cfg_.tileSize *= 2;
        cfg_.width = cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
    }
    // Polygons get the bits that tiles leave over: 13 tile bits leave 9, which is 512 polygon
    // indices per tile.
    const int polyBits = 22 - tileBits;
    tileWorld_ = static_cast<float>(cfg_.tileSize) * cfg_.cs;
    report.tilesX = tilesX_;
    report.tilesZ = tilesZ_;

    voxelAreas_.resize(in_.triangleCount());
    for (size_t i = 0; i < in_.triangleCount(); ++i)
        voxelAreas_[i] = voxelArea(in_.areas()[i]);
    {
        rcContext ctx(false);
        // This call only clears triangles that are too steep and keeps the area of the others.
        // Recast's marking counterpart would overwrite them all with a single area.
        rcClearUnwalkableTriangles(&ctx, cfg_.walkableSlopeAngle, in_.vertices().data(),
                                   static_cast<int>(in_.vertices().size() / 3),
                                   in_.triangles().data(), static_cast<int>(in_.triangleCount()),
                                   voxelAreas_.data());
    }
    // Needs the final tile size and grid, so it cannot move above the loop that settles them.
    bucketTriangles();

    NavMeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    rcVcopy(params.orig, bmin_);
    params.tileWidth = tileWorld_;
    params.tileHeight = tileWorld_;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        logError("NavMeshBuilder: the navigation mesh could not be set up for " +
                 std::to_string(tilesX_ * tilesZ_) + " tiles");
        return nullptr;
    }

    const int total = tilesX_ * tilesZ_;
    std::vector<TileResult> results(static_cast<size_t>(total));
    // Each increment hands out a different index, so no two workers share a result slot, and the
    // vector is not resized while they run. With 5 columns, index 13 is tile (3, 2).
    std::atomic<int> next{0};
    auto worker = [&] {
        rcContext ctx(false);
        for (int i = next++; i < total; i = next++)
            results[static_cast<size_t>(i)] = buildTile(ctx, i % tilesX_, i / tilesX_);
    };
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: every tile is built on the main thread.
    const unsigned cores = 1;
#else
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#endif
    // A positive setting wins, except on a single core. Otherwise there is one thread per core, up
    // to 8. There are never more threads than tiles.
    const int threads = std::clamp(
        s_.buildThreads > 0 && cores > 1 ? s_.buildThreads : static_cast<int>(std::min(cores, 8u)),
        1, std::max(1, total));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too, as the first worker.
    for (int i = 1; i < threads; ++i)
        pool.emplace_back(worker);
    worker();
    for (auto& th : pool)
        th.join();

    // Tiles join the mesh in index order, so the same input always gives the same mesh.
    for (int i = 0; i < total; ++i) {
        TileResult& r = results[static_cast<size_t>(i)];
        if (r.failed) {
            ++report.failedTiles;
            logError("NavMeshBuilder: tile (" + std::to_string(i % tilesX_) + ", " +
                     std::to_string(i / tilesX_) + ") failed to build; it is left out");
            continue;
        }
        if (!r.data) continue;
        // With this flag the mesh owns the bytes and frees them along with the tile. When adding
        // fails they still belong to us, hence the dtFree.
        if (dtStatusFailed(mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(r.data);
            ++report.failedTiles;
            continue;
        }
        ++report.tilesWithPolygons;
        report.polygons += r.polygons;
    }
    return mesh;
}

} // namespace

// The report is cleared before the empty check, so a null result does not leave a previous build's
// numbers in it.
NavMeshPtr NavMeshBuilder::build(const NavBuildInput& input, NavBuildReport* report) const {
    NavBuildReport local;
    NavBuildReport& r = report ? *report : local;
    r = {};
    if (input.empty()) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    NavMeshPtr mesh = TiledBuild(settings_, input).run(r);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return mesh;
}

} // namespace fc
