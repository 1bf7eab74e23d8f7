/*
 * Writes a built mesh as one flat run of bytes and reads it back. The order is magic, key, four
 * report numbers, mesh parameters, tile count, then each tile's reference, size and data, and last
 * a hash of all that precedes it. Nothing in the bytes names a field, so saveNavMesh() and
 * loadNavMesh() must agree on order and widths. Values keep the memory layout of the machine that
 * wrote them. navMeshKey() makes the key that ties the bytes to their input.
 */
#include "platform/nav/NavMeshFile.h"

#include "platform/core/Hash.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <optional>

namespace fc {
namespace {

constexpr char kMagic[8] = {'F', 'C', 'N', 'A', 'V', 'M', '0', '1'}; // bump on a format change

// Copies the value's raw memory, so T must be trivially copyable. Callers cast integers to
// fixed-width types so that the layout does not depend on the size of int.
template <class T>
void put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads values in order; every read past the end fails.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    template <class T>
    bool get(T& v) {
        // The position never passes the end, so this subtraction cannot wrap around.
        if (bytes.size() - at < sizeof v) return false;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return true;
    }
};

template <class T>
uint64_t hashAll(const std::vector<T>& v, uint64_t h) {
    // Hashing the length first keeps neighbouring arrays apart: moving a value from the end of one
    // to the start of the next changes the key.
    h = hashValue(v.size(), h);
    return v.empty() ? h : hashBytes(v.data(), v.size() * sizeof(T), h);
}

} // namespace

uint64_t navMeshKey(uint64_t sourceKey, const NavBuildSettings& s, const NavBuildInput& input) {
    uint64_t h = hashBytes(kMagic, sizeof kMagic, hashValue(sourceKey));
    // What shapes the mesh; threads and query extents do not.
    for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                    s.agentMaxSlope, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength,
                    s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError})
        h = hashValue(f, h);
    h = hashValue(s.tileSize, h);
    h = hashAll(input.vertices(), h);
    h = hashAll(input.triangles(), h);
    return hashAll(input.areas(), h);
}

std::string saveNavMesh(const dtNavMesh& mesh, uint64_t key, const NavBuildReport& report) {
    std::string out(kMagic, sizeof kMagic);
    put(out, key);
    for (int v : {report.tilesX, report.tilesZ, report.tilesWithPolygons, report.polygons})
        put(out, static_cast<int32_t>(v));
    const dtNavMeshParams& p = *mesh.getParams();
    for (float f : {p.orig[0], p.orig[1], p.orig[2], p.tileWidth, p.tileHeight})
        put(out, f);
    put(out, static_cast<int32_t>(p.maxTiles));
    put(out, static_cast<int32_t>(p.maxPolys));
    // Unused slots have no header. The count goes before the tiles and so needs its own pass, with
    // the same test as the loop below; if the two differed, loading would fail.
    int32_t count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t->header && t->dataSize > 0) ++count;
    put(out, count);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t->header || t->dataSize <= 0) continue;
        put(out, static_cast<uint64_t>(mesh.getTileRef(t))); // same refs, same paths
        put(out, static_cast<int32_t>(t->dataSize));
        out.append(reinterpret_cast<const char*>(t->data), static_cast<size_t>(t->dataSize));
    }
    // The hash is taken before it is appended, so it covers everything up to here, magic included.
    put(out, hashText(out));
    return out;
}

NavMeshPtr loadNavMesh(std::string_view bytes, uint64_t key, NavBuildReport& report,
                       std::string& error) {
    constexpr size_t kSum = sizeof(uint64_t);
    // The size test comes first because the comparison and the cut of the trailing sum both rely
    // on it.
    if (bytes.size() < sizeof kMagic + kSum || std::memcmp(bytes.data(), kMagic, sizeof kMagic)) {
        error = "not a navigation mesh of this version";
        return nullptr;
    }
    uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + bytes.size() - kSum, kSum);
    const std::string_view body = bytes.substr(0, bytes.size() - kSum);
    // Checked before the key, so that a flipped bit in the key is reported as damage and not as a
    // stale mesh.
    if (hashText(body) != sum) {
        error = "damaged";
        return nullptr;
    }
    Reader in{body, sizeof kMagic};
    uint64_t savedKey = 0;
    if (!in.get(savedKey) || savedKey != key) {
        error = "stale (the city, its seed or the navigation settings changed)";
        return nullptr;
    }
    int32_t head[4] = {};
    dtNavMeshParams p{};
    int32_t maxTiles = 0, maxPolys = 0, count = 0;
    bool ok = in.get(head) && in.get(p.orig) && in.get(p.tileWidth) && in.get(p.tileHeight) &&
              in.get(maxTiles) && in.get(maxPolys) && in.get(count);
    p.maxTiles = maxTiles;
    p.maxPolys = maxPolys;
    NavMeshPtr mesh(dtAllocNavMesh());
    ok = ok && mesh && dtStatusSucceed(mesh->init(&p));
    for (int32_t i = 0; ok && i < count; ++i) {
        uint64_t ref = 0;
        int32_t size = 0;
        // The size is held against the bytes that remain before anything is allocated or copied.
        ok = in.get(ref) && in.get(size) && size > 0 && body.size() - in.at >= size_t(size);
        if (!ok) break;
        // Must come from dtAlloc, because the mesh will release it with Detour's own free. The
        // saved reference passed to addTile puts the tile back in its old slot.
        auto* data = static_cast<unsigned char*>(dtAlloc(size_t(size), DT_ALLOC_PERM));
        if (!data) {
            ok = false;
            break;
        }
        std::memcpy(data, body.data() + in.at, size_t(size));
        in.at += size_t(size);
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, static_cast<dtTileRef>(ref),
                                         nullptr))) {
            dtFree(data);
            ok = false;
        }
    }
    // Bytes left over count as damage too. Tiles already added are freed with the mesh.
    if (!ok || in.at != body.size()) {
        error = "damaged";
        return nullptr;
    }
    // Failed tiles and build time are not stored and read as 0. The report is written only on
    // success.
    report = {head[0], head[1], head[2], head[3], 0, 0};
    return mesh;
}

} // namespace fc
