// Ray casts, sweeps and overlaps with layer masks and the trigger rule.
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace fc {
namespace {

using Impl = PhysicsWorld::Impl;

// Object-level pre-filter; compound members are checked one by one on hit.
bool mayHit(const btBroadphaseProxy* p, const QueryFilter& f, const Impl& impl) {
    // Cheapest test first: an object none of whose group bits are in the mask is dropped before
    // Bullet tests its shape.
    if (!(static_cast<uint32_t>(p->m_collisionFilterGroup) & f.layerMask)) return false;
    if (f.plain()) return true;
    const ObjectRec* t = Impl::tagOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    if (!t) return false;
    // An object with a single collider can be judged in full here. For a body only ignoreBody is
    // decided, because its colliders may differ in layer or trigger flag.
    if (t->collider) return Impl::passes(*t->collider, f, impl);
    return !(f.ignoreBody && t->body == f.ignoreBody);
}

// Turns a local normal into world space with the object's rotation. A near-zero normal is returned
// as it is, since normalising it would divide by zero.
btVector3 worldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
    const btVector3 w = inWorld ? n : o->getWorldTransform().getBasis() * n;
    return w.fuzzyZero() ? w : w.normalized();
}

// Bullet calls addSingleResult for candidate hits and uses m_closestHitFraction to cut off farther
// ones. An accepted hit lowers that fraction in nearest-hit mode; with `all` set it stays at 1, so
// every surface along the ray can still be reported. With `open` set and `all` clear, only raw hit
// data is kept and result() does the lookup.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const Impl& i, const QueryFilter& q, bool collectAll)
        : impl(i), f(q), all(collectAll), open(q.plain() && q.layerMask == kAllLayers) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return mayHit(p, f, impl); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape this index is the child number, which colliderOf maps to one of the
        // body's colliders; without shape info, -1 makes it fall back to the first.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (open && !all) {
            // Nothing to filter: keep the nearest and resolve its collider once, at the end.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            nearest = {r.m_hitFraction, child, r.m_hitNormalLocal, normalInWorld};
            return r.m_hitFraction;
        }
        ColliderRec* c = Impl::colliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction keeps a filtered collider from shortening the ray and
        // hiding what lies behind it.
        if (!c || !Impl::passes(*c, f, impl)) return m_closestHitFraction;
        const btVector3 n = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorld);
        if (all) {
            hits.push_back({r.m_hitFraction, c, n});
            // The fraction is left alone here, so hits arrive in no useful order; raycastAll sorts
            // them.
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = {r.m_hitFraction, c, n};
        return r.m_hitFraction;
    }
    struct Found {
        float fraction;
        ColliderRec* collider;
        btVector3 normal;
    };
    // The closest hit, however it was recorded.
    Found result() const {
        // With nothing hit, `best` still has its null collider, which callers take as a miss.
        if (!open || !m_collisionObject) return best;
        return {nearest.fraction, Impl::colliderOf(m_collisionObject, nearest.child),
                worldNormal(m_collisionObject, nearest.normal, nearest.inWorld)};
    }
    const Impl& impl;
    // Held by reference, so the filter must outlive the callback. A temporary passed to Impl::ray
    // lasts until that call ends; callers that build the callback themselves keep a named filter.
    const QueryFilter& f;
    bool all;
    bool open;
    struct {
        float fraction = 1;
        int child = -1;
        btVector3 normal{0, 0, 0};
        bool inWorld = true;
    } nearest;
    Found best{1, nullptr, {}};
    std::vector<Found> hits;
};

// Keeps the nearest accepted surface of a moving convex shape. Rejected hits return the current
// fraction unchanged, so the sweep goes on past them.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const Impl& i, const QueryFilter& q, const btVector3* dir)
        : impl(i), f(q), moveDir(dir) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return mayHit(p, f, impl); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* c = Impl::colliderOf(r.m_hitCollisionObject, child);
        if (!c || !Impl::passes(*c, f, impl)) return m_closestHitFraction;
        const btVector3 n = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorld);
        // Surfaces we are leaving (or sliding along) do not stop a move.
        if (moveDir && n.dot(*moveDir) > -1e-4f) return m_closestHitFraction;
        // The fraction starts at 1, so a first hit at exactly 1, the end of the path, would fail
        // the comparison; the null check lets it in.
        if (r.m_hitFraction < m_closestHitFraction || !collider) {
            m_closestHitFraction = r.m_hitFraction;
            collider = c;
            normal = n;
            // Despite the name, Bullet gives this point in world space for sweeps, so makeHit
            // takes it without a transform.
            point = r.m_hitPointLocal;
        }
        return m_closestHitFraction;
    }
    const Impl& impl;
    const QueryFilter& f;
    // Null accepts surfaces facing any way. Otherwise only those facing the move count: moving
    // along (1,0,0), a wall with normal (-1,0,0) gives -1 and stops it, while a floor with normal
    // (0,1,0) gives 0 and is passed over.
    const btVector3* moveDir;
    ColliderRec* collider = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Collects the collider behind each contact point with the probe. Several points on one collider
// add it several times; Impl::overlap removes the repeats.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Impl& i, const QueryFilter& q, const btCollisionObject* probe)
        : impl(i), f(q), self(probe) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return mayHit(p, f, impl); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet also reports points that are still slightly apart; only touching or penetrating
        // ones count as overlap.
        if (cp.getDistance() > 1e-4f) return 0;
        // Bullet may hand over the probe on either side, so the other object and its matching
        // child index are picked together.
        const bool firstIsProbe = w0->getCollisionObject() == self;
        const btCollisionObject* other =
            firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderRec* c = Impl::colliderOf(other, firstIsProbe ? index1 : index0);
        if (c && Impl::passes(*c, f, impl)) found.push_back(c);
        return 0;
    }
    const Impl& impl;
    const QueryFilter& f;
    const btCollisionObject* self;
    std::vector<ColliderRec*> found;
};

QueryFilter maskFilter(uint32_t layerMask, QueryTriggers triggers) {
    QueryFilter f;
    f.layerMask = layerMask;
    f.ignoreTriggers = triggers == QueryTriggers::Ignore;
    return f;
}

} // namespace

RaycastHit makeHit(const ColliderRec& c, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit h;
    h.point = toVec(point);
    h.normal = toVec(normal);
    h.distance = distance;
    h.collider = c.collider;
    h.gameObject = &c.collider->gameObject();
    h.rigidbody = c.collider->attachedRigidbody();
    return h;
}

// The exact test for one collider, where mayHit judges whole objects. The null check on ignoreBody
// matters: without it, an unset ignoreBody would match the colliders that have no body. The last
// line tests the layer's own bit: layer 3 with mask 8 gives (8 >> 3) & 1 = 1.
bool PhysicsWorld::Impl::passes(const ColliderRec& c, const QueryFilter& f, const Impl&) {
    if (f.ignoreSelf == &c) return false;
    if (f.ignoreBody && c.body == f.ignoreBody) return false;
    if (c.trigger && (f.ignoreTriggers || f.solidOnly)) return false;
    return (f.layerMask >> c.layer) & 1u;
}

bool PhysicsWorld::Impl::ray(const btVector3& from, const btVector3& to, const QueryFilter& f,
                             RayFound& out) {
    RayCallback cb(*this, f, false);
    world->rayTest(from, to, cb);
    const RayCallback::Found found = cb.result();
    if (!found.collider) return false;
    out = {found.fraction, found.collider, found.normal};
    return true;
}

// Writes hit and fraction only when something is hit. The distance is the path length times the
// fraction, so a path of 10 hit at 0.25 gives 2.5.
bool PhysicsWorld::Impl::sweep(const btConvexShape& shape, const btTransform& from,
                               const btTransform& to, const QueryFilter& f, RaycastHit& hit,
                               float& fraction, const btVector3* moveDir) {
    SweepCallback cb(*this, f, moveDir);
    world->convexSweepTest(&shape, from, to, cb, 0);
    if (!cb.collider) return false;
    fraction = cb.m_closestHitFraction;
    hit = makeHit(*cb.collider, cb.point, cb.normal,
                  (to.getOrigin() - from.getOrigin()).length() * fraction);
    return true;
}

std::vector<Collider*> PhysicsWorld::Impl::overlap(btCollisionShape& shape, const btTransform& pose,
                                                   const QueryFilter& f) {
    // The probe is never added to the world; it only lends the shape a pose for the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(*this, f, &probe);
    world->contactTest(&probe, cb);
    // Equal pointers share an id, so sorting by id puts repeats side by side for unique, and gives
    // callers an order that does not depend on Bullet's.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderRec* c : cb.found)
        out.push_back(c->collider);
    return out;
}

// ---- public queries -------------------------------------------------------------------

namespace {
// Refuses a direction too short to normalise. The negated comparison also refuses a NaN distance,
// which `maxDistance <= 0` would let through.
bool badRay(const Vec3& direction, float maxDistance) {
    return glm::length(direction) < 1e-6f || !(maxDistance > 0);
}
} // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    if (badRay(direction, maxDistance)) return false;
    impl_->flushStructure();
    // The cap keeps the end point finite even for an infinite maxDistance. Distances are then
    // scaled from this length: 20 with a fraction of 0.25 gives 5.
    const float length = std::min(maxDistance, kFar);
    const btVector3 from = toBt(origin), to = toBt(origin + glm::normalize(direction) * length);
    Impl::RayFound found;
    if (!impl_->ray(from, to, maskFilter(layerMask, triggers), found)) return false;
    hit = makeHit(*found.collider, from.lerp(to, found.fraction), found.normal,
                  length * found.fraction);
    return true;
}

bool PhysicsWorld::raycastIgnoring(const Rigidbody& ignore, const Vec3& origin,
                                   const Vec3& direction, RaycastHit& hit, float maxDistance,
                                   uint32_t layerMask, QueryTriggers triggers) {
    if (badRay(direction, maxDistance)) return false;
    impl_->flushStructure();
    const float length = std::min(maxDistance, kFar);
    const btVector3 from = toBt(origin), to = toBt(origin + glm::normalize(direction) * length);
    QueryFilter f = maskFilter(layerMask, triggers);
    // If the body has no record now, this is null and nothing is ignored.
    f.ignoreBody = ignore.rec();
    Impl::RayFound found;
    if (!impl_->ray(from, to, f, found)) return false;
    hit = makeHit(*found.collider, from.lerp(to, found.fraction), found.normal,
                  length * found.fraction);
    return true;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
    if (badRay(direction, maxDistance)) return false;
    impl_->flushStructure();
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + glm::normalize(direction) * std::min(maxDistance, kFar));
    // Only whether something is hit: no collider or normal is looked up.
    const QueryFilter f = maskFilter(layerMask, triggers);
    RayCallback cb(*impl_, f, false);
    impl_->world->rayTest(from, to, cb);
    // An open callback fills only m_collisionObject and leaves `best` empty, so each mode has to
    // be asked for its own sign of a hit.
    return cb.open ? cb.m_collisionObject != nullptr : cb.best.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    if (badRay(direction, maxDistance)) return out;
    impl_->flushStructure();
    const float length = std::min(maxDistance, kFar);
    const btVector3 from = toBt(origin), to = toBt(origin + glm::normalize(direction) * length);
    const QueryFilter f = maskFilter(layerMask, triggers);
    // Collecting mode does not merge hits: a mesh crossed at two triangles can appear twice, at
    // different distances.
    RayCallback cb(*impl_, f, true);
    impl_->world->rayTest(from, to, cb);
    // Nearest first; equal fractions are ordered by collider id so that the result does not hang
    // on Bullet's traversal order.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) {
        return a.fraction < b.fraction ||
               (a.fraction == b.fraction && a.collider->id < b.collider->id);
    });
    for (const auto& h : cb.hits)
        out.push_back(
            makeHit(*h.collider, from.lerp(to, h.fraction), h.normal, length * h.fraction));
    return out;
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, uint32_t layerMask,
                            QueryTriggers triggers) {
    // The unnormalised difference serves as both direction and length, as raycast normalises it.
    // Coinciding end points fail badRay and return false.
    const Vec3 d = to - from;
    return raycast(from, d, hit, glm::length(d), layerMask, triggers);
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              RaycastHit& hit, float maxDistance, uint32_t layerMask,
                              QueryTriggers triggers) {
    if (badRay(direction, maxDistance) || !(radius > 0)) return false;
    impl_->flushStructure();
    btSphereShape sphere(radius);
    const Vec3 to = origin + glm::normalize(direction) * std::min(maxDistance, kFar);
    const btTransform a(btQuaternion::getIdentity(), toBt(origin)),
        b(btQuaternion::getIdentity(), toBt(to));
    float fraction = 1;
    // The reported distance is how far the sphere's centre travels before contact, not the
    // distance to the contact point. Null moveDir means that no surface is dropped for its facing.
    return impl_->sweep(sphere, a, b, maskFilter(layerMask, triggers), hit, fraction, nullptr);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius,
                                                   uint32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return {};
    impl_->flushStructure();
    btSphereShape sphere(radius);
    return impl_->overlap(sphere, btTransform(btQuaternion::getIdentity(), toBt(center)),
                          maskFilter(layerMask, triggers));
}

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& rotation, uint32_t layerMask,
                                                QueryTriggers triggers) {
    impl_->flushStructure();
    // Negative extents are mirrored and flat ones get a small thickness: (-2, 0, 1) becomes (2,
    // 0.0001, 1).
    btBoxShape box(toBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    return impl_->overlap(box, btTransform(toBt(rotation), toBt(center)),
                          maskFilter(layerMask, triggers));
}

// Compares broadphase boxes, not shapes, so a collider can be returned without touching the
// bounds. A body has one box for all its solids, so those that pass the filter are returned
// together.
std::vector<Collider*> PhysicsWorld::overlapBounds(const Vec3& min, const Vec3& max,
                                                   uint32_t layerMask, QueryTriggers triggers) {
    impl_->flushStructure();
    struct BoundsCallback : btBroadphaseAabbCallback {
        BoundsCallback(const Impl& i, const QueryFilter& q) : impl(i), f(q) {}
        bool process(const btBroadphaseProxy* p) override {
            if (!mayHit(p, f, impl)) return true;
            const ObjectRec* t =
                Impl::tagOf(static_cast<const btCollisionObject*>(p->m_clientObject));
            if (!t) return true;
            if (t->collider) {
                found.push_back(t->collider);
            } else if (t->body) {
                for (ColliderRec* c : t->body->solids)
                    if (Impl::passes(*c, f, impl)) found.push_back(c);
            }
            return true;
        }
        const Impl& impl;
        const QueryFilter& f;
        std::vector<ColliderRec*> found;
    };
    const QueryFilter f = maskFilter(layerMask, triggers);
    BoundsCallback cb(*impl_, f);
    // Sorting each component lets callers give any two opposite corners: (3,0,0) and (1,2,2)
    // become (1,0,0) and (3,2,2).
    impl_->world->getBroadphase()->aabbTest(toBt(glm::min(min, max)), toBt(glm::max(min, max)), cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderRec* c : cb.found)
        out.push_back(c->collider);
    return out;
}

bool PhysicsWorld::checkSphere(const Vec3& center, float radius, uint32_t layerMask,
                               QueryTriggers triggers) {
    // A radius of zero or less gives an empty list and so false.
    return !overlapSphere(center, radius, layerMask, triggers).empty();
}

bool PhysicsWorld::checkBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                            uint32_t layerMask, QueryTriggers triggers) {
    // Unlike checkSphere, a box of zero size can still report a hit, because overlapBox gives it a
    // minimum thickness.
    return !overlapBox(center, halfExtents, rotation, layerMask, triggers).empty();
}

} // namespace fc
