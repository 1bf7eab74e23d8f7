/*
 * Keeps a ring of cars and people alive around this object and reuses those left behind. Each
 * frame `sweep` moves far or deactivated objects from the live lists to the pools, then `onFrame`
 * spawns up to a budget: a place is drawn near a random aim point and tested by `acceptable`,
 * `take` supplies an object from the pool or a template, and the object is put on its lane or walk
 * edge. Live lists and pools hold handles, so an object destroyed elsewhere shows up as a null
 * handle and is dropped. The view and the filling state are shared by the placing steps and must
 * be updated before them.
 */
#include "platform/kits/TrafficSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficCarDriver.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {
constexpr int kPlaceTries = 24;
constexpr float kFillSeconds = 5;        // the first fill may come nearer, out of view
constexpr float kCarClearance = 10;      // metres to the next car where one appears
constexpr float kPersonClearance = 1.5f; // metres to the next person
constexpr float kAvoidClearance = 15;    // metres to the hero
constexpr float kViewAspect = 16.0f / 9; // the widest screen the view test allows for
// At 16:9 the corner of the frustum is 1.147 times as far out as its side edge, so 1.15 makes the
// round view cone just cover the corners too.
constexpr float kViewMargin = 1.15f;     // a little wider than the frustum

float flatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float flatDistance2(const Vec3& a, const Vec3& b) {
    const float x = a.x - b.x, z = a.z - b.z;
    return x * x + z * z;
}

TrafficAgent* agentOf(const GameObject& o) {
    return o.getComponent<TrafficAgent>();
}
} // namespace

void TrafficSpawner::describe(ClassBuilder<TrafficSpawner>& c) {
    c.field("maxCars", &TrafficSpawner::maxCars);
    c.field("maxPedestrians", &TrafficSpawner::maxPedestrians);
    c.field("spawnRadius", &TrafficSpawner::spawnRadius);
    c.field("despawnRadius", &TrafficSpawner::despawnRadius);
    c.field("fillRadius", &TrafficSpawner::fillRadius);
    c.field("spawnsPerFrame", &TrafficSpawner::spawnsPerFrame);
    c.field("carPrefabs", &TrafficSpawner::carPrefabs);
    c.field("pedestrianPrefabs", &TrafficSpawner::pedestrianPrefabs);
    c.field("avoidTag", &TrafficSpawner::avoidTag);
    c.field("cars", &TrafficSpawner::cars);
    c.field("pedestrians", &TrafficSpawner::pedestrians);
}

// Each enabling starts a new fill period, during which `acceptable` lets unseen places as near as
// `fillRadius` through.
void TrafficSpawner::onEnable() {
    filling_ = true;
    fillLeft_ = kFillSeconds;
}

void TrafficSpawner::onStart() {
    checkPrefabs();
    reserveLists();
}

void TrafficSpawner::reserveLists() {
    // Room for every car and person the limits allow, so the lists never grow while the
    // game plays (the limits may be raised after the start).
    const auto reserve = [](std::vector<Handle<GameObject>>& v, int32_t n) {
        // Example: a limit of 20 wants 28 slots and reserves 56, so the limit can rise to 48
        // before the list is reallocated. A negative limit counts as 0.
        const size_t want = static_cast<size_t>(std::max(0, n)) + 8;
        if (v.capacity() < want) v.reserve(want * 2);
    };
    reserve(cars, maxCars);
    reserve(pedestrians, maxPedestrians);
    reserve(carPool_, maxCars);
    reserve(pedPool_, maxPedestrians);
}

// Bad entries are logged before any is erased, so the logged index matches the list as it was
// filled in. `take` relies on the erasing: it draws a template without testing it.
void TrafficSpawner::checkPrefabs() {
    const auto check = [&](std::vector<TemplateRef>& list, const char* field) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i])
                logError("TrafficSpawner on \"" + gameObject().name + "\": " + field + "[" +
                         std::to_string(i) + "] names no usable template; skipped");
        std::erase_if(list, [](const TemplateRef& t) { return !t; });
    };
    check(carPrefabs, "carPrefabs");
    check(pedestrianPrefabs, "pedestrianPrefabs");
}

int TrafficSpawner::alarm(const Vec3& position, float radius) {
    return engine().service<TrafficSystem>().alarm(position, radius);
}

// An object whose agent is disabled is not counted though it stays in the list. It therefore gets
// a replacement, and the list can grow longer than its limit.
int TrafficSpawner::countLive(const std::vector<Handle<GameObject>>& list) {
    int n = 0;
    for (const auto& h : list)
        if (const GameObject* o = h.get())
            if (const TrafficAgent* a = agentOf(*o); !a || a->enabled()) ++n;
    return n;
}

void TrafficSpawner::findAvoid() {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    if (sys.avoid() || avoidTag.empty()) return;
    // A search walks every object; once a second is plenty while nobody carries the tag.
    if ((avoidSearchLeft_ -= time().deltaTime) > 0) return;
    avoidSearchLeft_ = 1;
    if (GameObject* o = engine().findWithTag(avoidTag)) sys.setAvoid(o->handle());
}

// An object in neither list, such as one already pooled, is just deactivated, so a second call
// cannot put it in a pool twice.
void TrafficSpawner::recycle(GameObject& object) {
    const Handle<GameObject> h = object.handle();
    const auto moveTo = [&](std::vector<Handle<GameObject>>& list,
                            std::vector<Handle<GameObject>>& pool) {
        auto it = std::find(list.begin(), list.end(), h);
        if (it == list.end()) return false;
        *it = list.back();
        list.pop_back();
        pool.push_back(h);
        return true;
    };
    if (!moveTo(cars, carPool_)) moveTo(pedestrians, pedPool_);
    object.setActive(false);
}

// Objects with a disabled agent stay however far away they are, until they are deactivated or
// destroyed; those without an agent go by distance alone. Dead handles leave the list without
// entering the pool.
void TrafficSpawner::sweep(std::vector<Handle<GameObject>>& list,
                           std::vector<Handle<GameObject>>& pool) {
    const Vec3 center = transform().position();
    for (size_t i = 0; i < list.size();) {
        GameObject* o = list[i].get();
        bool drop = !o, toPool = false;
        if (o && !o->activeSelf())
            toPool = true; // deactivated by the game: reuse it
        else if (o) {
            const TrafficAgent* a = agentOf(*o);
            toPool = (!a || a->enabled()) &&
                     flatDistance(o->transform().position(), center) > despawnRadius;
        }
        if (!drop && !toPool) {
            ++i;
            continue;
        }
        if (toPool) {
            o->setActive(false);
            pool.push_back(list[i]);
        }
        // The last entry fills the gap, so `i` stays put and that entry is tested next. Order in
        // the list means nothing.
        list[i] = list.back();
        list.pop_back();
    }
}

void TrafficSpawner::updateView() {
    hasView_ = false;
    if (Camera* cam = Camera::main(engine())) {
        hasView_ = true;
        viewPos_ = cam->transform().position();
        viewFwd_ = cam->transform().forward();
        // Treats the field of view as the vertical angle and widens it to the side edge. Example:
        // 60 degrees gives 0.577 * 1.778 * 1.15 = 1.18, a cone reaching about 50 degrees to each
        // side of forward.
        viewTan_ = std::tan(glm::radians(cam->fieldOfView) / 2) * kViewAspect * kViewMargin;
    }
}

// Tests a cone round the view direction, without regard to distance or to buildings in between.
// Without a camera nothing counts as seen. Points level with or behind the camera leave early,
// which also keeps the division below from a zero `along`.
bool TrafficSpawner::inView(const Vec3& p) const {
    if (!hasView_) return false;
    const Vec3 d = p - viewPos_;
    const float along = glm::dot(d, viewFwd_);
    if (along <= 0) return false;
    const float across = glm::length(d - viewFwd_ * along);
    return across / along < viewTan_;
}

// The distance is tested again although `aimPoint` chose it, because the nearest lane or edge may
// lie well away from the aim. A visible place can still pass once it is `spawnRadius` away; `seen`
// tells the caller to prefer another.
bool TrafficSpawner::acceptable(const Vec3& p, float clearance, TrafficKind kind, bool& seen) {
    const float d = flatDistance(p, transform().position());
    // Stops short of `despawnRadius`, so that a new object is not swept up again after its first
    // few metres.
    if (d >= despawnRadius * 0.95f) return false;
    seen = inView(p);
    if (d < spawnRadius && !(filling_ && !seen && d >= fillRadius)) return false;
    TrafficSystem& sys = engine().service<TrafficSystem>();
    if (GameObject* hero = sys.avoid();
        hero && flatDistance(hero->transform().position(), p) < kAvoidClearance)
        return false;
    // Clearance is kept to agents of the same kind only: a person may appear beside a car.
    const float clear2 = clearance * clearance;
    for (const TrafficSnapshot& s : sys.agents())
        if (s.kind == kind && flatDistance2(s.position, p) < clear2) return false;
    return true;
}

Vec3 TrafficSpawner::aimPoint() {
    // Nearer places are likelier (distance grows with the square of a uniform draw), so the
    // streets around the view are fuller than the edge of the ring.
    const float lo = filling_ ? std::min(fillRadius, spawnRadius) : spawnRadius;
    // Keeps the range from turning negative when `despawnRadius` is small. Example: with lo 60 and
    // `despawnRadius` 100, hi is 90, and a draw of 0.5 gives 60 + 30 * 0.25 = 67.5 m, so half the
    // draws land in the nearest quarter of the range.
    const float hi = std::max(lo, despawnRadius * 0.9f);
    const float u = random_.value();
    const float d = lo + (hi - lo) * u * u;
    const float a = random_.range(0.0f, 6.2831853f);
    const Vec3 c = transform().position();
    // Height 0 will do, since the nearest lane and edge are measured on the ground plane.
    return {c.x + std::cos(a) * d, 0, c.z + std::sin(a) * d};
}

// Returns the first acceptable place out of view. If every try fails to find one, the first
// acceptable place in view is used, and with neither there is no car this time.
std::optional<TrafficSpawner::Place> TrafficSpawner::carPlace() {
    const TrafficGraph& g = engine().service<TrafficSystem>().graph();
    std::optional<Place> fallback;
    for (int i = 0; i < kPlaceTries; ++i) {
        const Vec3 aim = aimPoint();
        float bestT = 0;
        const int lane = g.nearestLane(aim, bestT);
        // No usable lane exists at all, so another aim point would not help.
        if (lane < 0) return std::nullopt;
        const TrafficLane& l = g.lanes[static_cast<size_t>(lane)];
        Place p;
        p.index = lane;
        // Keeps cars off the lane's ends, where junctions are. `along` is in metres here: on a 100
        // m lane a fraction of 0.02 becomes 0.1, or 10 m.
        p.along = l.length() * std::clamp(bestT, 0.1f, 0.9f);
        p.position = l.start + l.direction() * p.along;
        p.rotation = lookRotation(l.direction());
        bool seen = false;
        if (!acceptable(p.position, kCarClearance, TrafficKind::Car, seen)) continue;
        if (!seen) return p;
        if (!fallback) fallback = p;
    }
    return fallback;
}

std::optional<TrafficSpawner::Place> TrafficSpawner::pedestrianPlace() {
    const TrafficGraph& g = engine().service<TrafficSystem>().graph();
    std::optional<Place> fallback;
    for (int i = 0; i < kPlaceTries; ++i) {
        const Vec3 aim = aimPoint();
        float bestT = 0;
        const int edge = g.nearestWalkEdge(aim, bestT);
        if (edge < 0) return std::nullopt;
        const TrafficWalkEdge& e = g.walkEdges[static_cast<size_t>(edge)];
        Place p;
        p.index = edge;
        // Unlike for cars, `along` stays a fraction, counted from node a whichever way the person
        // walks.
        p.along = std::clamp(bestT, 0.05f, 0.95f);
        p.forward = random_.value() < 0.5f;
        const Vec3 a = g.walkNodes[static_cast<size_t>(e.a)],
                   b = g.walkNodes[static_cast<size_t>(e.b)];
        p.position = a + (b - a) * p.along;
        const Vec3 dir = normalizedOrZero(p.forward ? b - a : a - b);
        // Two nodes at the same spot give no direction, so a fixed one stands in for the rotation.
        p.rotation = lookRotation(dir == Vec3(0) ? kForward : dir);
        bool seen = false;
        if (!acceptable(p.position, kPersonClearance, TrafficKind::Person, seen)) continue;
        if (!seen) return p;
        if (!fallback) fallback = p;
    }
    return fallback;
}

void TrafficSpawner::rejoinTraffic(GameObject& o) {
    // Whatever took it out of the traffic before it was pooled is over now.
    for (const auto& c : o.components())
        if (dynamic_cast<TrafficAgent*>(c.get()) || dynamic_cast<TrafficCarAI*>(c.get()) ||
            dynamic_cast<TrafficCarDriver*>(c.get()) ||
            dynamic_cast<TrafficAntiRollBar*>(c.get()) || dynamic_cast<TrafficWalker*>(c.get()))
            c->setEnabled(true);
    // The bars on child objects, through the driver's list (no search, no list to build).
    if (const auto* driver = o.getComponent<TrafficCarDriver>())
        for (const auto& bar : driver->antiRollBars)
            if (bar) bar->setEnabled(true);
}

// Pooled objects go first; a template is instantiated only once the pool has run dry. The object
// is in no list on return, so the caller has to add it or destroy it.
GameObject* TrafficSpawner::take(std::vector<Handle<GameObject>>& pool,
                                 const std::vector<TemplateRef>& prefabs, const Place& at) {
    while (!pool.empty()) {
        const size_t i = static_cast<size_t>(random_.range(0, static_cast<int32_t>(pool.size())));
        GameObject* o = pool[i].get();
        // Taken out before the null test, so dead handles are thrown away as they are drawn and
        // the loop is sure to end.
        pool[i] = pool.back();
        pool.pop_back();
        if (!o) continue;
        // Moved while still inactive, so it does not become active at the place where it was
        // pooled.
        o->transform().setPositionAndRotation(at.position, at.rotation);
        o->setActive(true);
        rejoinTraffic(*o);
        return o;
    }
    if (prefabs.empty()) return nullptr;
    const TemplateRef& t =
        prefabs[static_cast<size_t>(random_.range(0, static_cast<int32_t>(prefabs.size())))];
    return engine().instantiate(t, at.position, at.rotation);
}

GameObject* TrafficSpawner::spawnCar() {
    const TrafficGraph& g = engine().service<TrafficSystem>().graph();
    if (!g.hasLanes()) return nullptr;
    const std::optional<Place> at = carPlace();
    if (!at) return nullptr;
    GameObject* o = take(carPool_, carPrefabs, *at);
    if (!o) return nullptr;
    auto* ai = o->getComponent<TrafficCarAI>();
    if (!ai) {
        logError("TrafficSpawner on \"" + gameObject().name + "\": car \"" + o->name +
                 "\" has no TrafficCarAI; removed");
        engine().destroy(o);
        return nullptr;
    }
    ai->speedFactor = random_.range(0.85f, 1.05f);
    ai->placeOnLane(at->index, at->along);
    // Already rolling, as traffic would be where it appears.
    const float rolling = g.lanes[static_cast<size_t>(at->index)].speed * ai->speedFactor * 0.6f;
    if (auto* driver = o->getComponent<TrafficCarDriver>())
        driver->launch(rolling);
    else if (auto* body = o->getComponent<Rigidbody>(); body && !body->isKinematic)
        body->setVelocity(at->rotation * kForward * rolling);
    // Listed only after every check has passed; a car without an AI is destroyed above and never
    // reaches the list.
    cars.push_back(o->handle());
    return o;
}

GameObject* TrafficSpawner::spawnPedestrian() {
    if (!engine().service<TrafficSystem>().graph().hasWalks()) return nullptr;
    const std::optional<Place> at = pedestrianPlace();
    if (!at) return nullptr;
    GameObject* o = take(pedPool_, pedestrianPrefabs, *at);
    if (!o) return nullptr;
    auto* walker = o->getComponent<TrafficWalker>();
    if (!walker) {
        logError("TrafficSpawner on \"" + gameObject().name + "\": person \"" + o->name +
                 "\" has no TrafficWalker; removed");
        engine().destroy(o);
        return nullptr;
    }
    walker->placeOnEdge(at->index, at->along, at->forward);
    pedestrians.push_back(o->handle());
    return o;
}

// The order matters: the view and the avoid object are refreshed before places are judged, and the
// sweeps run before counting, so slots they free can be refilled in the same frame.
void TrafficSpawner::onFrame() {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const Vec3 center = transform().position();
    // `lastCenter_` is unset on the first frame, which therefore does not count as a jump.
    if (lastCenter_ && flatDistance(center, *lastCenter_) > spawnRadius) {
        filling_ = true; // the view jumped: fill around the new place as at the start
        fillLeft_ = kFillSeconds;
    }
    lastCenter_ = center;
    reserveLists();
    if (filling_ && (fillLeft_ -= time().deltaTime) <= 0) filling_ = false;
    findAvoid();
    updateView();
    sweep(cars, carPool_);
    sweep(pedestrians, pedPool_);
    if (!sys.graph().hasLanes() && maxCars > 0 && !warnedLanes_) {
        warnedLanes_ = true;
        logError("TrafficSpawner on \"" + gameObject().name +
                 "\": the traffic graph has no lanes; no cars");
    }
    if (!sys.graph().hasWalks() && maxPedestrians > 0 && !warnedWalks_) {
        warnedWalks_ = true;
        logError("TrafficSpawner on \"" + gameObject().name +
                 "\": the traffic graph has no walks; no people");
    }
    // A budget of 0 or less spawns nothing, but sweeping still goes on.
    int budget = spawnsPerFrame;
    int liveCarCount = liveCars(), livePeople = livePedestrians();
    // Alternate, so neither list waits for the other to fill.
    while (budget > 0 && (liveCarCount < maxCars || livePeople < maxPedestrians)) {
        bool placed = false;
        if (liveCarCount < maxCars && spawnCar()) ++liveCarCount, --budget, placed = true;
        if (budget > 0 && livePeople < maxPedestrians && spawnPedestrian())
            ++livePeople, --budget, placed = true;
        // Nothing could be placed for either kind, so trying again this frame would risk looping
        // without end: failures do not use up the budget.
        if (!placed) break;
    }
}

} // namespace fc
