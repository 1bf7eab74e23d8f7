/*
 * Runs the Detour crowd behind slot numbers and converts between the engine's types and the
 * library's. init must succeed before agents can be added; add then returns the slot that the
 * other calls take. setTarget searches the whole path at once and writes it straight into the
 * agent, so the next update already walks it. update moves the agents, after which position,
 * velocity and goalDistance read the outcome. Area masks are mapped to the crowd's limited set of
 * query filters, shared by agents with equal masks.
 */
#include "platform/nav/NavCrowd.h"

#include "platform/core/Log.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace fc {

namespace {
constexpr int kMaxPathPolys = 2048;
// The crowd keeps at most 256 polygons of an agent's path; longer paths are re-planned
// as the agent nears the end of the kept part.
constexpr int kCorridorPolys = 255;
constexpr int kMaxCorners = 256;

// Relies on glm::vec3 holding x, y and z as consecutive floats, which is how Detour reads and
// writes points.
const float* raw(const Vec3& v) {
    return &v.x;
}
Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

dtCrowdAgentParams toLibrary(const NavAgentParams& p, int filter) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    // Both ranges scale with the agent: a radius of 0.5 looks 6 m around for neighbours and walls
    // and up to 15 m ahead for path shortcuts.
    d.collisionQueryRange = p.radius * 12;
    d.pathOptimizationRange = p.radius * 30;
    d.separationWeight = p.avoidance ? 2.0f : 0.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Type 0 is the avoidance parameter set that init tunes.
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = static_cast<unsigned char>(filter);
    return d;
}
} // namespace

// The crowd comes from dtAllocCrowd, so it has to be released with dtFreeCrowd and not with
// delete.
NavCrowd::NavCrowd() : crowd_(nullptr, dtFreeCrowd) {}
NavCrowd::~NavCrowd() = default;

bool NavCrowd::init(const dtNavMesh* mesh, dtNavMeshQuery* query, int capacity, float maxRadius,
                    const Vec3& halfExtents) {
    // The old crowd goes first, so a failed init leaves ready() false and earlier slots without
    // meaning. The query is borrowed and has to outlive its use here.
    clear();
    if (!mesh || !query) return false;
    crowd_.reset(dtAllocCrowd());
    // The crowd only reads the mesh; its interface just lacks the const.
    if (!crowd_ || !crowd_->init(capacity, maxRadius, const_cast<dtNavMesh*>(mesh))) {
        logError("NavCrowd: could not make a crowd of " + std::to_string(capacity) + " agents");
        crowd_.reset();
        return false;
    }
    query_ = query;
    capacity_ = capacity;
    maxRadius_ = maxRadius;
    halfExtents_ = halfExtents;
    // Few velocity samples: city crowds want speed more than perfect avoidance.
    dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.horizTime = 1.0f; // seconds ahead: walls far ahead should not slow a lone walker
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &oa);
    // Filter 0 admits every area and is registered under kNavAllAreas; filterSlot also falls back
    // on it when the filters run out.
    filterMasks_.assign(1, kNavAllAreas);
    if (dtQueryFilter* f = crowd_->getEditableFilter(0)) f->setIncludeFlags(0xffff);
    return true;
}

void NavCrowd::clear() {
    crowd_.reset();
    query_ = nullptr;
    capacity_ = 0;
    count_ = 0;
    filterMasks_.clear();
}

// Returns the filter index for an area mask, adding one the first time a mask is seen. Entries are
// kept until clear or init, even when no agent uses them any more, so the limit counts distinct
// masks over the crowd's lifetime. The low 16 bits of the mask reach the library.
int NavCrowd::filterSlot(int areaMask) {
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == areaMask) return static_cast<int>(i);
    if (static_cast<int>(filterMasks_.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        logError("NavCrowd: more than " + std::to_string(DT_CROWD_MAX_QUERY_FILTER_TYPE) +
                 " different area masks; mask " + std::to_string(areaMask) + " walks every area");
        return 0;
    }
    const int slot = static_cast<int>(filterMasks_.size());
    filterMasks_.push_back(areaMask);
    if (dtQueryFilter* f = crowd_->getEditableFilter(slot))
        f->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    return slot;
}

int NavCrowd::add(const Vec3& position, const NavAgentParams& params) {
    if (!crowd_ || !query_) return -1;
    const int filter = filterSlot(params.areaMask);
    dtPolyRef ref = 0;
    Vec3 snapped{0};
    query_->findNearestPoly(raw(position), raw(halfExtents_), crowd_->getFilter(filter), &ref,
                            &snapped.x);
    // Nothing has been added yet, so a position without a polygon within halfExtents_ costs no
    // slot.
    if (!ref) return -1;
    const dtCrowdAgentParams p = toLibrary(params, filter);
    const int slot = crowd_->addAgent(raw(snapped), &p);
    if (slot < 0) return -1;
    // addAgent does its own polygon lookup and may still find none. Such an agent could never
    // walk, so its slot is given back before count_ is raised.
    if (crowd_->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(slot);
        return -1;
    }
    ++count_;
    return slot;
}

void NavCrowd::remove(int slot) {
    // The active test makes a second remove of the same slot harmless; without it count_ would
    // drop twice and full() would report free room too early.
    if (!crowd_ || slot < 0 || !crowd_->getEditableAgent(slot)->active) return;
    crowd_->removeAgent(slot);
    --count_;
}

void NavCrowd::setParams(int slot, const NavAgentParams& params) {
    if (!crowd_ || slot < 0) return;
    const dtCrowdAgentParams p = toLibrary(params, filterSlot(params.areaMask));
    crowd_->updateAgentParameters(slot, &p);
}

// Searches synchronously with the agent's own filter and installs the result as if the crowd had
// planned it. A Partial result leads to the reachable polygon the search ended on. A path can be
// Complete and truncated at once: Complete tells that the search reached the target, truncated
// that the agent holds just the first stretch.
NavPathStatus NavCrowd::setTarget(int slot, const Vec3& target, Vec3& end, bool& truncated) {
    truncated = false;
    if (!crowd_ || slot < 0) return NavPathStatus::Invalid;
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return NavPathStatus::Invalid;
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    dtPolyRef targetRef = 0;
    Vec3 targetPos{0};
    query_->findNearestPoly(raw(target), raw(halfExtents_), filter, &targetRef, &targetPos.x);
    if (!targetRef) return NavPathStatus::Invalid;

    // The buffer is kept per thread, so repeated searches do not allocate 2048 entries each time.
    static thread_local std::vector<dtPolyRef> path(kMaxPathPolys);
    int count = 0;
    const dtStatus st =
        query_->findPath(ag->corridor.getFirstPoly(), targetRef, ag->npos, raw(targetPos), filter,
                         path.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return NavPathStatus::Invalid;
    // Has to be decided before the cut below, because a shortened path also ends on a polygon
    // other than the target's. A path of 600 polygons that reaches the target is cut to 255 and is
    // still not partial.
    bool partial = path[static_cast<size_t>(count - 1)] != targetRef;
    if (count > kCorridorPolys) {
        count = kCorridorPolys;
        truncated = true;
    }
    // The corridor's end must lie on its last polygon.
    if (partial || truncated) {
        Vec3 closest{0};
        query_->closestPointOnPoly(path[static_cast<size_t>(count - 1)], raw(targetPos), &closest.x,
                                   nullptr);
        targetPos = closest;
    }
    ag->corridor.setCorridor(raw(targetPos), path.data(), count);
    // The cached walls were collected around the earlier path, so they are dropped and gathered
    // again.
    ag->boundary.reset();
    ag->partial = partial;
    // The target is named as the last polygon kept, not the one asked for. The crowd replans by
    // itself when a corridor's end differs from targetRef, and here the owner decides when to plan
    // again.
    ag->targetRef = path[static_cast<size_t>(count - 1)];
    dtVcopy(ag->targetPos, raw(targetPos));
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetPathqRef = 0;
    ag->targetReplanTime = 0;
    end = targetPos;
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

void NavCrowd::clearTarget(int slot) {
    if (crowd_ && slot >= 0) crowd_->resetMoveTarget(slot);
}

// Clears the actual, the avoidance-adjusted and the desired velocity, so the agent halts at once
// instead of slowing down at its acceleration limit. The target is left as it is.
void NavCrowd::stopNow(int slot) {
    if (!crowd_ || slot < 0) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
}

bool NavCrowd::place(int slot, const Vec3& position) {
    if (!crowd_ || slot < 0) return false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    dtPolyRef ref = 0;
    Vec3 snapped{0};
    query_->findNearestPoly(raw(position), raw(halfExtents_), filter, &ref, &snapped.x);
    // Checked before anything is changed, so a failed call leaves the agent where it was with its
    // path intact.
    if (!ref) return false;
    // Past this point the old path is gone; a caller that wants to keep a destination must call
    // setTarget again.
    crowd_->resetMoveTarget(slot);
    ag->corridor.reset(ref, raw(snapped));
    ag->boundary.reset();
    ag->partial = false;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // goalDistance reads these corners, and those left from the old place would give a false
    // distance.
    ag->ncorners = 0;
    ag->topologyOptTime = 0;
    dtVcopy(ag->npos, raw(snapped));
    stopNow(slot);
    return true;
}

Vec3 NavCrowd::position(int slot) const {
    return crowd_ && slot >= 0 ? vec(crowd_->getEditableAgent(slot)->npos) : Vec3(0);
}

Vec3 NavCrowd::velocity(int slot) const {
    return crowd_ && slot >= 0 ? vec(crowd_->getEditableAgent(slot)->vel) : Vec3(0);
}

// setTarget finishes its search before returning, so these states come from the crowd's own
// replanning.
bool NavCrowd::pending(int slot) const {
    if (!crowd_ || slot < 0) return false;
    const unsigned char s = crowd_->getEditableAgent(slot)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::hasTarget(int slot) const {
    if (!crowd_ || slot < 0) return false;
    const unsigned char s = crowd_->getEditableAgent(slot)->targetState;
    return s != DT_CROWDAGENT_TARGET_NONE && s != DT_CROWDAGENT_TARGET_FAILED &&
           s != DT_CROWDAGENT_TARGET_VELOCITY;
}

// Empty means there is no target or that it lies beyond the few corners the crowd looks ahead.
// With the agent at the origin and corners at (3, 0, 0) and (3, 0, 4), alongPath is 7 and straight
// is 5.
std::optional<NavGoalDistance> NavCrowd::goalDistance(int slot) const {
    if (!hasTarget(slot)) return std::nullopt;
    const dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    if (ag->ncorners == 0) {
        // Before the first update: the corridor's own end, if it is the only step left.
        if (ag->corridor.getPathCount() != 1) return std::nullopt;
        const Vec3 d = vec(ag->corridor.getTarget()) - vec(ag->npos);
        return NavGoalDistance{glm::length(d), std::hypot(d.x, d.z)};
    }
    // The end flag on the last corner tells that the corridor's target is in view; without it that
    // corner is just another bend.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return std::nullopt;
    NavGoalDistance g;
    Vec3 from = vec(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 c = vec(&ag->cornerVerts[i * 3]);
        g.alongPath += glm::distance(from, c);
        from = c;
    }
    const Vec3 d = from - vec(ag->npos);
    g.straight = std::hypot(d.x, d.z);
    return g;
}

std::vector<Vec3> NavCrowd::corners(int slot) const {
    std::vector<Vec3> out;
    if (!hasTarget(slot)) return out;
    const dtCrowdAgent* ag = crowd_->getEditableAgent(slot);
    static thread_local std::vector<float> verts(kMaxCorners * 3);
    int n = 0;
    // A fresh search gives up to 256 corners, where the agent itself stores a handful.
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                             ag->corridor.getPathCount(), verts.data(), nullptr, nullptr, &n,
                             kMaxCorners);
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(vec(&verts[static_cast<size_t>(i) * 3]));
    // An agent with a target yields at least one point, even when the search returns nothing.
    if (out.empty()) out.push_back(vec(ag->npos));
    return out;
}

void NavCrowd::update(float seconds) {
    if (crowd_ && seconds > 0) crowd_->update(seconds, nullptr);
}

} // namespace fc
