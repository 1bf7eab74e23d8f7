/*
 * Owns the navigation mesh, the query object and the crowd, and keeps the agents in step with
 * them. A mesh comes from a build or a cache file and passes through adopt(), which takes the
 * agents off, swaps the mesh and puts them back. Position and path queries build the mesh on first
 * use. In the animation phase step() attaches agents that are waiting, then updates the crowd
 * between their before and after calls. An agent's slot is valid only for the current crowd, so
 * replacing the crowd means detaching everyone first.
 */
#include "platform/nav/NavMeshWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshFile.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fc {

namespace {
// Size of the search's node pool. A search that uses it up ends with a partial path.
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
constexpr int kFirstCrowdCapacity = 128;

// Relies on x, y and z lying next to each other as floats.
const float* raw(const Vec3& v) {
    return &v.x;
}

// The builder gives a polygon the flag 1 << area, so bit n of the mask admits area n: mask 5
// admits areas 0 and 2, and mask 0 admits none. Bits above 15 are cut because Detour's flags have
// 16.
dtQueryFilter maskFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}
} // namespace

NavMeshWorld::NavMeshWorld(Engine& engine) : engine_(engine), query_(nullptr, dtFreeNavMeshQuery) {
    systemId_ = engine_.addSystem(Phase::Animation, [this] { step(engine_.time().deltaTime); });
}

NavMeshWorld::~NavMeshWorld() {
    // The callback holds this object, so it is removed before anything it uses is torn down.
    engine_.removeSystem(systemId_);
    for (auto& a : agents_)
        if (a) a->detached();
    crowd_.clear();
}

bool NavMeshWorld::build() {
    return build(collectNavGeometry(engine_));
}

bool NavMeshWorld::build(const NavBuildInput& input) {
    // Set before the outcome is known, so that a failed build is not repeated by every later query
    // through ensureMesh().
    everBuilt_ = true;
    NavBuildReport report;
    NavMeshPtr mesh = NavMeshBuilder(settings).build(input, &report);
    if (mesh && report.polygons == 0) mesh.reset();
    if (!mesh) {
        // Adopting null is still needed: it takes the agents off the old mesh, frees that mesh and
        // keeps the new report.
        adopt(nullptr, report);
        logError("NavMeshWorld: no walkable surface among " +
                 std::to_string(input.triangleCount()) +
                 " triangles of navigation geometry; agents stay off the mesh");
        return false;
    }
    // No build time in the line: the log goes into the trace, which must replay byte for byte
    // (the time stays in the report).
    char line[160];
    std::snprintf(line, sizeof line, "NavMeshWorld: built %d x %d tiles, %d polygons",
                  report.tilesX, report.tilesZ, report.polygons);
    logInfo(line);
    return adopt(std::move(mesh), report);
}

bool NavMeshWorld::buildCached(const std::filesystem::path& cacheFile, uint64_t sourceKey) {
    if (cacheFile.empty()) return build();
    // Collected even when the cache will serve, because the key is a hash of this geometry. The
    // cache saves the build, not the collecting.
    const NavBuildInput input = collectNavGeometry(engine_);
    const uint64_t key = navMeshKey(sourceKey, settings, input);
    std::error_code ec;
    if (std::filesystem::exists(cacheFile, ec)) {
        std::ifstream in(cacheFile, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        const std::string bytes = read.str();
        NavBuildReport report;
        std::string why;
        if (NavMeshPtr mesh = loadNavMesh(bytes, key, report, why); mesh && report.polygons > 0) {
            everBuilt_ = true;
            logInfo("NavMeshWorld: loaded " + std::to_string(report.polygons) + " polygons from " +
                    cacheFile.string());
            return adopt(std::move(mesh), report);
        }
        // The reason stays blank when the file loaded properly but held no polygons.
        logInfo("NavMeshWorld: the cached mesh " + cacheFile.string() + " is " +
                (why.empty() ? "empty" : why) + "; building it again");
    }
    // Success means adopt() has filled mesh_ and report_, which are what gets saved below.
    if (!build(input)) return false;
    // A cache that cannot be written costs the next start a build, nothing more.
    std::filesystem::create_directories(cacheFile.parent_path(), ec);
    std::filesystem::path tmp = cacheFile;
    tmp += "." + std::to_string(std::random_device{}()) + ".tmp"; // two games at once: one wins
    {
        // The enclosing scope closes the file before the rename, since some systems refuse to
        // rename a file that is open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        const std::string bytes = saveNavMesh(*mesh_, key, report_);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) logError("NavMeshWorld: cannot write the mesh cache " + tmp.string());
    }
    std::filesystem::rename(tmp, cacheFile, ec);
    if (ec) {
        logError("NavMeshWorld: cannot keep the mesh cache " + cacheFile.string());
        std::filesystem::remove(tmp, ec);
    }
    return true;
}

bool NavMeshWorld::adopt(NavMeshPtr mesh, const NavBuildReport& report) {
    // Taken down in order of use: the crowd works on the query and the mesh, and the query points
    // into the mesh, so the mesh goes last.
    crowd_.clear();
    for (auto& a : agents_)
        if (a) a->detached();
    query_.reset();
    mesh_ = std::move(mesh);
    report_ = report;
    if (!mesh_) return false;
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        logError("NavMeshWorld: the mesh query could not be set up");
        query_.reset();
        mesh_.reset();
        return false;
    }
    // The crowd starts with the radius from the settings and at least 128 places; attach()
    // enlarges it when an agent does not fit.
    if (!resetCrowd(std::max(crowd_.capacity(), kFirstCrowdCapacity), settings.agentRadius))
        return false;
    // Agents come back on the new mesh with their destinations.
    for (auto& a : agents_)
        if (a) attach(*a);
    return true;
}

bool NavMeshWorld::ensureMesh() {
    if (!everBuilt_) build();
    return mesh_ != nullptr;
}

// Leaves every agent detached. Putting them back is up to the caller, who knows which ones were
// on.
bool NavMeshWorld::resetCrowd(int capacity, float maxRadius) {
    for (auto& a : agents_)
        if (a) a->detached();
    return crowd_.init(mesh_.get(), query_.get(), capacity, maxRadius, settings.queryHalfExtents);
}

std::optional<NavHit> NavMeshWorld::SamplePosition(const Vec3& point, float maxDistance,
                                                   int areaMask) {
    if (!ensureMesh() || maxDistance < 0) return std::nullopt;
    const dtQueryFilter filter = maskFilter(areaMask);
    const Vec3 extents(maxDistance);
    dtPolyRef ref = 0;
    Vec3 nearest{0};
    query_->findNearestPoly(raw(point), raw(extents), &filter, &ref, &nearest.x);
    if (!ref) return std::nullopt;
    // The search box is a cube and reaches further at its corners than maxDistance. With a limit
    // of 2, a point off by (1.5, 0, 1.5) is inside the box but 2.12 away, and is refused here.
    const float distance = glm::distance(point, nearest);
    if (distance > maxDistance) return std::nullopt;
    NavHit hit;
    hit.position = nearest;
    hit.distance = distance;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) hit.area = poly->getArea();
    return hit;
}

NavPath NavMeshWorld::CalculatePath(const Vec3& from, const Vec3& to, int areaMask) {
    NavPath out;
    if (!ensureMesh()) return out;
    const dtQueryFilter filter = maskFilter(areaMask);
    const float* extents = raw(settings.queryHalfExtents);
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start{0}, end{0};
    query_->findNearestPoly(raw(from), extents, &filter, &startRef, &start.x);
    query_->findNearestPoly(raw(to), extents, &filter, &endRef, &end.x);
    // With either end off the mesh the path has no corners and keeps its default status.
    if (!startRef || !endRef) return out;
    std::vector<dtPolyRef> path(kMaxPathPolys);
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, raw(start), raw(end), &filter,
                                        path.data(), &count, kMaxPathPolys)) ||
        count == 0)
        return out;
    // When the goal cannot be reached, Detour returns the way to the closest polygon it found, so
    // a last polygon other than endRef marks a partial path. The end point then has to move onto
    // that polygon, or the corners would aim outside the corridor.
    const bool partial = path[static_cast<size_t>(count - 1)] != endRef;
    if (partial)
        query_->closestPointOnPoly(path[static_cast<size_t>(count - 1)], raw(end), &end.x, nullptr);
    std::vector<float> verts(kMaxCorners * 3);
    int n = 0;
    query_->findStraightPath(raw(start), raw(end), path.data(), count, verts.data(), nullptr,
                             nullptr, &n, kMaxCorners);
    for (int i = 0; i < n; ++i)
        out.corners.emplace_back(verts[static_cast<size_t>(i) * 3],
                                 verts[static_cast<size_t>(i) * 3 + 1],
                                 verts[static_cast<size_t>(i) * 3 + 2]);
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out;
}

// Enlisting twice has no effect. This only records the agent; joining the crowd is left to
// attach(), which step() calls for agents without a slot.
void NavMeshWorld::enlist(NavMeshAgent& agent) {
    for (auto& a : agents_)
        if (a.get() == &agent) return;
    agents_.push_back(agent.handleAs<NavMeshAgent>());
}

void NavMeshWorld::delist(NavMeshAgent& agent) {
    // The slot has to be read before detached() resets it to -1.
    crowd_.remove(agent.crowdSlot());
    agent.detached();
    std::erase_if(agents_, [&](const Handle<NavMeshAgent>& a) { return !a || a.get() == &agent; });
}

// True when the agent is on the crowd afterwards, even if it already was. It may replace the whole
// crowd, so slot numbers of other agents read before the call can be out of date after it.
bool NavMeshWorld::attach(NavMeshAgent& agent) {
    if (agent.crowdSlot() >= 0) return true;
    if (!agent.isActiveAndEnabled() || !ensureMesh() || !crowd_.ready()) return false;
    if (agent.crowdSlot() >= 0) return true; // the first build just put it on
    // A wider agent or a full crowd needs a new crowd; everyone is put back on it.
    if (agent.radius > crowd_.maxRadius() || crowd_.full()) {
        // A full crowd of 128 grows to 256; one that is merely too narrow keeps its capacity.
        const int capacity = crowd_.full() ? crowd_.capacity() * 2 : crowd_.capacity();
        // Gathered before resetCrowd(), which clears the very slots that tell who was on.
        std::vector<Handle<NavMeshAgent>> wasOn;
        for (auto& a : agents_)
            if (a && a->crowdSlot() >= 0) wasOn.push_back(a);
        if (!resetCrowd(capacity, std::max(crowd_.maxRadius(), agent.radius))) return false;
        for (auto& a : wasOn)
            if (a) attach(*a);
    }
    // The object sits baseOffset above the mesh: at height 1.2 with an offset of 0.2, the mesh is
    // looked for at 1.
    const int slot = crowd_.add(agent.transform().position() - Vec3(0, agent.baseOffset, 0),
                                agent.crowdParams());
    if (slot < 0) return false;
    agent.attached(slot);
    return true;
}

void NavMeshWorld::step(float seconds) {
    if (agents_.empty()) return;
    std::erase_if(agents_, [](const Handle<NavMeshAgent>& a) { return !a; });
    // Iterates over a copy, because calls into agents may change agents_. Handles are tested again
    // at each use, as an agent may be gone by then.
    const std::vector<Handle<NavMeshAgent>> agents = agents_;
    // Comes before the time check, so agents can join while time stands still. Without a mesh no
    // agent is told that it is too far from it.
    for (auto& a : agents)
        if (a && a->crowdSlot() < 0 && !attach(*a) && mesh_) a->notOnMesh();
    if (seconds <= 0 || !crowd_.ready()) return;
    // All agents prepare before the single update, so the crowd moves them together. Slots are
    // checked anew in both loops, since an agent can leave in between.
    for (auto& a : agents)
        if (a && a->crowdSlot() >= 0) a->beforeCrowdStep();
    crowd_.update(seconds);
    for (auto& a : agents)
        if (a && a->crowdSlot() >= 0) a->afterCrowdStep(seconds);
}

} // namespace fc
