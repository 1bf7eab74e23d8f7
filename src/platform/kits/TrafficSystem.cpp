/*
 * Keeps one shared picture of the traffic and decides which car may enter a junction. Agents are
 * listed by raw pointer, so each has to be removed before it is destroyed. The first call of
 * agents() in a frame or physics step copies their poses, and later calls return that same copy. A
 * refused car counts as waiting only while it keeps asking; one let in holds its claim until
 * leaveJunction or a new graph.
 */
#include "platform/kits/TrafficSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace fc {

namespace {
// A car that has held a junction this long is taken as stuck in it and no longer blocks.
constexpr double kStuckInJunctionSeconds = 15;
// A waiting car that stopped asking (recycled, knocked away) drops out of the queue.
constexpr double kWaiterTimeoutSeconds = 0.5;
} // namespace

TrafficSystem::TrafficSystem(Engine& engine) : engine_(engine) {
    registered_.reserve(256);
    snapshot_.reserve(256);
    inside_.reserve(64);
    waiting_.reserve(64);
}

// Claims hold lane and junction indices into the old graph, so they go with it; conflicts() would
// otherwise look up the wrong lanes or read past the end.
void TrafficSystem::setGraph(TrafficGraph graph, std::string_view owner) {
    graph_ = std::move(graph);
    graph_.finish(owner);
    inside_.clear();
    waiting_.clear();
}

bool TrafficSystem::snapshotFresh() const {
    const PhysicsWorld* world = engine_.findService<PhysicsWorld>();
    return snapshotFrame_ == engine_.time().frameCount &&
           snapshotStep_ == (world ? world->stepCount() : 0);
}

TrafficSnapshot TrafficSystem::snapshotOf(TrafficAgent& a) {
    TrafficSnapshot s;
    const Transform& t = a.transform();
    s.position = t.position();
    s.forward = t.forward();
    s.velocity = a.velocity();
    s.agent = &a;
    s.kind = a.trafficKind();
    if (TrafficCarAI* ai = a.carAI()) s.drivesLane = ai->isActiveAndEnabled() && ai->onLane();
    return s;
}

// A fresh snapshot is kept up to date by one entry, so putting agents down one after
// another does not look at every agent again each time.
void TrafficSystem::add(TrafficAgent& agent) {
    if (std::find(registered_.begin(), registered_.end(), &agent) != registered_.end()) return;
    registered_.push_back(&agent);
    if (snapshotFresh())
        snapshot_.push_back(snapshotOf(agent));
    else
        snapshotFrame_ = ~0ull;
}

// The snapshot loses the agent at once too, as its pointer would outlive the agent. Like add, this
// can change the vector agents() returned, so neither may be called while looping over it.
void TrafficSystem::remove(TrafficAgent& agent) {
    std::erase(registered_, &agent);
    std::erase_if(snapshot_, [&](const TrafficSnapshot& s) { return s.agent == &agent; });
}

const std::vector<TrafficSnapshot>& TrafficSystem::agents() {
    if (snapshotFresh()) return snapshot_;
    const PhysicsWorld* world = engine_.findService<PhysicsWorld>();
    snapshotFrame_ = engine_.time().frameCount;
    snapshotStep_ = world ? world->stepCount() : 0;
    snapshot_.clear();
    for (TrafficAgent* a : registered_)
        snapshot_.push_back(snapshotOf(*a));
    return snapshot_;
}

double TrafficSystem::now() const {
    return engine_.time().time;
}

// Lanes count as straight on when their directions differ by less than about 26 degrees (cosine
// above 0.9). Northbound and southbound cars both going straight give -1 between them and pass
// together; if one of them turns, they conflict. Merging into the same lane conflicts whatever the
// angle.
bool TrafficSystem::conflicts(int fromA, int toA, int fromB, int toB) const {
    if (fromA == fromB) return false; // one behind the other: the gap rule handles it
    if (toA == toB) return true;
    const auto dir = [&](int lane) { return graph_.lanes[static_cast<size_t>(lane)].direction(); };
    const Vec3 a0 = dir(fromA), a1 = dir(toA), b0 = dir(fromB), b1 = dir(toB);
    const bool straightA = glm::dot(a0, a1) > 0.9f, straightB = glm::dot(b0, b1) > 0.9f;
    // Straight on along the same road, either way, never crosses.
    return !(straightA && straightB && std::abs(glm::dot(a0, b0)) > 0.9f);
}

bool TrafficSystem::requestJunction(const TrafficCarAI& car, int junction, int from, int to) {
    const double t = now();
    for (const Claim& c : inside_)
        if (c.car == &car) return true;
    auto me = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Claim& c) { return c.car == &car; });
    if (me == waiting_.end()) {
        waiting_.push_back({&car, junction, from, to, t, t});
        // Taken after the push, which may move the vector's storage.
        me = waiting_.end() - 1;
    }
    me->junction = junction, me->from = from, me->to = to, me->lastAsk = t;
    // A claim past the time limit stops blocking but stays listed, so carsInJunction still counts
    // it.
    for (const Claim& c : inside_)
        if (c.junction == junction && t - c.since < kStuckInJunctionSeconds &&
            conflicts(from, to, c.from, c.to))
            return false;
    // The longest waiter goes first. If A has waited since 10.0 and last asked at 12.0, a crossing
    // car B that came at 11.0 is refused at 12.3; at 12.6 A's silence exceeds 0.5 s and B may go.
    // Equal waits are ordered by address.
    for (const Claim& c : waiting_) {
        if (c.car == &car || c.junction != junction || t - c.lastAsk > kWaiterTimeoutSeconds)
            continue;
        const bool before = c.since < me->since || (c.since == me->since && c.car < &car);
        if (before && conflicts(from, to, c.from, c.to)) return false;
    }
    inside_.push_back({&car, junction, from, to, t, t});
    waiting_.erase(me);
    return true;
}

void TrafficSystem::leaveJunction(const TrafficCarAI& car) {
    std::erase_if(inside_, [&](const Claim& c) { return c.car == &car; });
    std::erase_if(waiting_, [&](const Claim& c) { return c.car == &car; });
}

int TrafficSystem::carsInJunction(int junction) const {
    return static_cast<int>(std::count_if(inside_.begin(), inside_.end(),
                                          [&](const Claim& c) { return c.junction == junction; }));
}

// Measures from the agents' current transforms, not the snapshot, and in three dimensions; someone
// exactly at the radius still runs.
int TrafficSystem::alarm(const Vec3& position, float radius) {
    int alarmed = 0;
    for (TrafficAgent* a : registered_) {
        TrafficWalker* w = a->walker();
        if (!w || !w->isActiveAndEnabled()) continue;
        if (glm::length(a->transform().position() - position) > radius) continue;
        w->runFrom(position);
        ++alarmed;
    }
    return alarmed;
}

} // namespace fc
