/*
 * Mirrors the scene's colliders, rigid bodies and wheels into a Bullet world, steps that world and
 * writes the poses back to the transforms. Adding or removing a component mostly edits records and
 * sets structureDirty; flushStructure later places dirty colliders, assigns wheels and rebuilds
 * the bodies this touched, in that order. A step syncs the scene into Bullet, prepares joints and
 * wheels, simulates, writes back, then gathers pairs and delivers events. The changed flag on each
 * Transform links the two sides: syncFromScene reads and clears it, and writeBack clears it after
 * its own writes so that simulated motion is not taken for a scene edit.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleRaycaster.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace fc {
namespace {

// Decides which Bullet pairs exist: same-body, collision matrix, nothing between two
// non-moving objects, and no contact between two non-dynamic solids.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectRec* a =
            PhysicsWorld::Impl::tagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectRec* b =
            PhysicsWorld::Impl::tagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        // A body's trigger carries the same body pointer in its tag as the body itself, so it does
        // not pair with its own body.
        if (a->body && a->body == b->body) return false;
        if (!impl_.layersCollide(a->layer, b->layer)) return false;
        if (!a->moving && !b->moving) return false;
        // A kinematic body against a static wall passes the moving test but stops here, as neither
        // side is dynamic. Make the wall a trigger and the pair is admitted.
        return a->dynamic || b->dynamic || a->trigger || b->trigger;
    }

private:
    const PhysicsWorld::Impl& impl_;
};

// Broadphase groups carry layer bits so queries reject by mask without touching our
// records; pairs are decided by PairFilter alone.
constexpr int kMask = btBroadphaseProxy::AllFilter;
int layerBit(int layer) {
    // The mask keeps the shift within 0..31, so layer 33 gives the same bit as layer 1. The shift
    // is done unsigned because layer 31 lands on the sign bit of an int.
    return static_cast<int>(1u << (layer & 31));
}
int bodyLayerBits(const BodyRec& b) {
    // The body is one Bullet object but its solids may sit on several layers, so it carries all
    // their bits: solids on layers 0 and 3 give 1 | 8 = 9. The body's own layer counts only while
    // it has no solids.
    int bits = b.solids.empty() ? layerBit(b.tag.layer) : 0;
    for (const ColliderRec* r : b.solids)
        bits |= layerBit(r->layer);
    return bits;
}

// Queries reject by the broadphase group alone.
void setGroup(btCollisionObject& o, int bits) {
    // A proxy exists only while the object is in the world; outside it the bits are passed in when
    // the object is added.
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) proxy->m_collisionFilterGroup = bits;
}

Vec3 absScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

// Removes one record, searched from the back: what comes and goes (pooled cars and people)
// was added last, behind the city's thousands of static colliders. The order is kept.
template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    const auto it = std::find_if(list.rbegin(), list.rend(),
                                 [item](const std::unique_ptr<T>& p) { return p.get() == item; });
    // A reverse iterator's base() lies one element after the one it refers to, so it is advanced
    // first. For a match on the last element, it.base() is end() and next(it).base() is that
    // element.
    if (it != list.rend()) list.erase(std::next(it).base());
}
template <class T>
void eraseLast(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
}

} // namespace

// Controllers stay upright and ignore rotation and scale for their centre.
btTransform scenePose(const ColliderRec& r) {
    const Transform& t = r.collider->transform();
    if (r.collider->isController())
        return btTransform(btQuaternion::getIdentity(), toBt(t.position() + r.collider->center));
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(r.collider->center)));
}

namespace {

bool sameMaterial(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return a.friction == b.friction && a.bounciness == b.bounciness;
}

} // namespace

// ---- PhysicsWorld ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<Impl>(engine)) {
    // The callback captures this and uses impl_, so the destructor has to unregister it before
    // impl_ is destroyed.
    system_ =
        engine_.addSystem(Phase::PhysicsStep, [this] { impl_->step(engine_.time().deltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.removeSystem(system_);
}

Vec3 PhysicsWorld::gravity() const {
    return toVec(impl_->world->getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->world->setGravity(toBt(g));
    // The bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's new value does not reach them by
    // itself. The cached -1 matches neither 0 nor 1, which makes applyBodyProperties push it.
    for (auto& b : impl_->bodies)
        b->gravity = -1; // re-applied at the next step
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        logError("setLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                 " must be 0..31");
        return;
    }
    const uint32_t bitB = 1u << b, bitA = 1u << a;
    // The matrix is kept symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change
    // together, so the order of a pair does not matter.
    impl_->matrix[a] = collide ? impl_->matrix[a] | bitB : impl_->matrix[a] & ~bitB;
    impl_->matrix[b] = collide ? impl_->matrix[b] | bitA : impl_->matrix[b] & ~bitA;
    // Existing pairs were admitted under the old matrix.
    for (auto& r : impl_->colliders)
        if (r->object && r->inWorld) impl_->refilter(r->object.get());
    for (auto& body : impl_->bodies)
        if (body->inWorld) impl_->refilter(body->body.get());
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return impl_->layersCollide(a, b);
}

uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

const PhysicsWorld::StepTiming& PhysicsWorld::timing() const {
    return impl_->timing;
}

// Brings Bullet up to date with the scene without advancing time. Mass, drag and similar
// properties are left for the next step, except on bodies that get rebuilt here, since rebuildBody
// applies them itself.
void PhysicsWorld::syncTransforms() {
    impl_->syncFromScene(false, engine_.time().fixedDeltaTime);
}

void ColliderRec::transformChanged() {
    // A record is queued at most once, and one on the everyStep list is polled anyway.
    // syncFromScene resets queued once it has handled the change.
    if (queued || everyStep) return;
    queued = true;
    impl->changed.push_back(this);
}

// The list in impl_ owns the record, while the component and the transform's watcher hold plain
// references to it. removeCollider must undo both before it erases the record. The Bullet object
// is not made here but in placeCollider.
void PhysicsWorld::addCollider(Collider& c) {
    if (c.rec_) return;
    auto r = std::make_unique<ColliderRec>();
    r->impl = impl_.get();
    r->collider = &c;
    r->id = impl_->nextId++;
    c.rec_ = r.get();
    c.transform().addWatcher(*r);
    impl_->colliders.push_back(std::move(r));
    impl_->structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    // The pairs are ended after the record is gone, so its id is copied while it can still be
    // read.
    const uint64_t id = r->id;
    impl_->detachCollider(*r);
    c.transform().removeWatcher(*r);
    if (r->queued) eraseLast(impl_->changed, r);
    if (r->everyStep) eraseLast(impl_->everyStep, r);
    c.rec_ = nullptr;
    eraseOwned(impl_->colliders, r);
    impl_->endPairsOf(id);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.rec_) return;
    auto b = std::make_unique<BodyRec>();
    b->rb = &rb;
    // The body needs a shape before any collider has been placed on it, and falls back to this one
    // whenever it has no solids.
    b->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, b->empty.get(),
                                                  btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    // Gravity is set per body from useGravity in applyBodyProperties; without this flag the world
    // would apply its own to it.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->tag.body = b.get();
    // Kinematic bodies count as moving too. Whether the body is dynamic is filled in by
    // applyBodyProperties.
    b->tag.moving = true;
    b->tag.layer = rb.gameObject().layer();
    b->body->setUserPointer(&b->tag);
    rb.rec_ = b.get();
    b->body->setWorldTransform(impl_->bodyTransform(*b));
    impl_->bodies.push_back(std::move(b));
    // Colliders and wheels below it may belong to it now.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->rec_) c->rec_->dirty = true;
    // flushStructure only looks for a body for wheels that have none, so a wheel below the new
    // body is released even if another body holds it. That other body is marked dirty so that its
    // vehicle is rebuilt without the wheel.
    for (auto& w : impl_->wheels)
        if (w->body && w->wheel->transform().isChildOf(rb.transform())) {
            std::erase(w->body->wheels, w.get());
            w->body->dirty = true;
            w->body = nullptr;
        }
    impl_->structureDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    // Joints and the vehicle refer to the Bullet body, so they go before it leaves the world and
    // is destroyed.
    impl_->dropJointsOf(*b);
    if (b->vehicle) impl_->world->removeAction(b->vehicle.get());
    if (b->inWorld) impl_->world->removeRigidBody(b->body.get());
    // Its colliders (members, triggers, controllers riding on it) find a new place at the
    // next flush; until then none of them may point at the body.
    for (ColliderRec* c : b->members) {
        // With body null, the detachCollider call at the next placement does not reach into the
        // lists of the destroyed record.
        c->body = nullptr;
        c->tag.body = nullptr;
        c->child = -1;
        c->dirty = true;
    }
    for (WheelRec* w : b->wheels)
        w->body = nullptr;
    rb.rec_ = nullptr;
    eraseOwned(impl_->bodies, b);
    impl_->structureDirty = true;
}

void PhysicsWorld::addWheel(WheelCollider& w) {
    if (w.rec_) return;
    auto r = std::make_unique<WheelRec>();
    r->wheel = &w;
    w.rec_ = r.get();
    impl_->wheels.push_back(std::move(r));
    impl_->structureDirty = true;
}

void PhysicsWorld::removeWheel(WheelCollider& w) {
    WheelRec* r = w.rec_;
    if (!r) return;
    if (r->body) {
        // The wheel leaves the body's list before the vehicle is rebuilt, and its record is freed
        // last, so the list never holds a pointer to a freed wheel.
        std::erase(r->body->wheels, r);
        impl_->rebuildVehicle(*r->body);
    }
    w.rec_ = nullptr;
    eraseOwned(impl_->wheels, r);
}

// ---- Impl: setup ----------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounds only for active objects. Static colliders are put to sleep in
    // placeCollider, so code that moves one must call updateSingleAabb itself, as followScene
    // does.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>(*this);
    // With a filter callback set, Bullet's pair cache skips its own group and mask test. The
    // groups are therefore free to carry layer bits for queries without affecting pairs.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // All bits set: every layer collides with every other until setLayerCollision says otherwise.
    std::fill(std::begin(matrix), std::end(matrix), 0xffffffffu);
}

// Takes things down in order of dependence: joints first, then ignore entries, then the bodies and
// collider objects, which must leave the world before they are freed. Components can outlive these
// records, so their rec_ pointers are cleared.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) {
        dropJoint(*j);
        j->joint->rec_ = nullptr;
    }
    for (IgnoreRec& r : ignores)
        unapplyIgnore(r);
    for (auto& b : bodies) {
        if (b->vehicle) world->removeAction(b->vehicle.get());
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->rb->rec_ = nullptr;
    }
    for (auto& r : colliders) {
        if (r->object && r->inWorld) world->removeCollisionObject(r->object.get());
        r->collider->transform().removeWatcher(*r);
        r->collider->rec_ = nullptr;
    }
    for (auto& w : wheels)
        w->wheel->rec_ = nullptr;
    // A body's Bullet shape may belong to a collider record, or be a compound pointing at such
    // shapes, so the bodies are freed before the colliders.
    bodies.clear();
    colliders.clear();
}

void PhysicsWorld::Impl::refilter(btCollisionObject* o) {
    if (o->getBroadphaseHandle())
        world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher.get());
}

// ---- Impl: structure ------------------------------------------------------------------

BodyRec* PhysicsWorld::Impl::bodyFor(const Collider& c) const {
    return liveBodyAbove(c.transform());
}

void PhysicsWorld::Impl::flushStructure() {
    if (!structureDirty) return;
    structureDirty = false;
    for (size_t i = 0; i < colliders.size(); ++i)
        if (ColliderRec& r = *colliders[i]; r.dirty) {
            placeCollider(r);
            // Only a placed collider can change between static and checked every step.
            const bool every = r.body || r.collider->isController();
            if (every != r.everyStep) {
                r.everyStep = every;
                if (every) {
                    everyStep.push_back(&r);
                } else {
                    eraseLast(everyStep, &r);
                    r.collider->transform().unmark(); // static now: it listens again
                }
            }
        }
    for (auto& w : wheels) {
        if (w->body) continue;
        w->body = liveBodyAbove(w->wheel->transform());
        if (w->body) {
            w->body->wheels.push_back(w.get());
            w->body->dirty = true;
        }
    }
    // Bodies come last because both loops above can mark them dirty; this way a body that gains
    // several colliders and wheels in one flush is rebuilt for all of them at once.
    for (auto& b : bodies)
        if (b->dirty) rebuildBody(*b);
}

void PhysicsWorld::Impl::removeFromWorld(ColliderRec& r) {
    if (r.object && r.inWorld) world->removeCollisionObject(r.object.get());
    r.inWorld = false;
}

void PhysicsWorld::Impl::addToWorld(ColliderRec& r) {
    world->addCollisionObject(r.object.get(), layerBit(r.layer), kMask);
    r.inWorld = true;
}

// Undoes a placement, which has two forms. A record with an object of its own (static, trigger or
// controller) has that object taken out of the world and freed; a solid on a body is only a shape
// inside the body's, so the body is rebuilt without it. A record that was never placed has neither
// and passes through unchanged.
void PhysicsWorld::Impl::detachCollider(ColliderRec& r) {
    BodyRec* b = r.body;
    if (b) std::erase(b->members, &r);
    if (r.object) {
        removeFromWorld(r);
        r.object.reset();
        if (b) std::erase(b->triggers, &r);
    } else if (b) {
        std::erase(b->solids, &r);
        r.body = nullptr;
        r.child = -1;
        rebuildBody(*b); // its compound still points at this collider's shape
    }
    r.body = nullptr;
    r.child = -1;
}

void PhysicsWorld::Impl::placeCollider(ColliderRec& r) {
    Collider& c = *r.collider;
    // The old placement goes first, because assigning r.shape below frees the shape that the
    // Bullet object or body may still be using.
    detachCollider(r);
    // These copies are what checkCollider later compares with the component to tell whether the
    // collider has to be placed again.
    r.key = c.shapeKey();
    r.center = c.center;
    r.trigger = c.isTrigger;
    r.material = c.material;
    r.scale = absScale(c.transform());
    r.shape = c.createShape(r.scale);
    r.dirty = false;
    BodyRec* b = bodyFor(c);
    r.tag = ObjectRec{};
    r.tag.collider = &r;
    r.tag.trigger = c.isTrigger;
    r.tag.layer = c.gameObject().layer();
    r.layer = r.tag.layer;
    if (b) b->members.push_back(&r);
    // A solid on a body gets no Bullet object. It joins the body's solids, and rebuildBody, run at
    // the end of the flush, puts its shape into the body.
    if (b && !c.isTrigger && !c.isController()) {
        r.body = b;
        b->solids.push_back(&r);
        b->dirty = true;
        return;
    }
    r.body = b;
    r.tag.body = b;
    // Triggers riding on a body and controllers are moved by code, not by the solver, so they
    // become kinematic; the rest are static.
    r.tag.moving = b || c.isController();
    r.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *r.object;
    o.setCollisionShape(r.shape.get());
    o.setUserPointer(&r.tag);
    int flags =
        r.tag.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(c.material.friction);
    o.setRestitution(c.material.bounciness);
    // A kinematic object must not fall asleep, or Bullet would stop refreshing its bounds. A
    // static one starts asleep so that it costs nothing per step.
    o.forceActivationState(r.tag.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setWorldTransform(scenePose(r));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    if (b && c.isTrigger) b->triggers.push_back(&r);
    addToWorld(r);
}

btTransform PhysicsWorld::Impl::bodyTransform(const BodyRec& b) const {
    const Transform& t = b.rb->transform();
    const Quat q = t.rotation();
    // Bullet places a body's origin at its centre of mass, so the offset is rotated and added.
    // With position (0, 1, 0), no rotation and com (0, 0.5, 0) the origin is at height 1.5;
    // writeBack subtracts the same offset.
    return btTransform(toBt(q), toBt(t.position() + q * b.com));
}

void PhysicsWorld::Impl::rebuildBody(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // The shape, mass and group are about to change, so the body is taken out and added again at
    // the end with its new values.
    if (b.inWorld) world->removeRigidBody(&body);
    b.inWorld = false;
    const Transform& bt = rb.transform();
    const Quat invRot = glm::inverse(bt.rotation());
    const Vec3 origin = bt.position();
    Vec3 weighted{0};
    float total = 0;
    for (ColliderRec* r : b.solids) {
        const Transform& ct = r->collider->transform();
        // The collider's centre in the body's frame, using only the body's rotation and position.
        // Scale is already in the transformed point and, for the size, in the shape.
        const Vec3 local = invRot * (ct.transformPoint(r->collider->center) - origin);
        r->local = btTransform(toBt(invRot * ct.rotation()), toBt(local));
        btVector3 lo, hi;
        r->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // Each solid weighs in with the volume of its bounding box. Volumes 1 at x = 0 and 2 at x
        // = 3 put the centre of mass at 6 / 3 = 2. The floor keeps a flat shape from having no
        // weight at all.
        const float volume = std::max(1e-6f, e.x() * e.y() * e.z());
        weighted += local * volume;
        total += volume;
    }
    // In automatic mode the result is stored in the component too, where other code can read it; a
    // body without solids gets zero.
    if (rb.automaticCenterOfMass) rb.centerOfMass = total > 0 ? weighted / total : Vec3(0);
    b.com = rb.centerOfMass;

    // The old compound stays alive until setCollisionShape has installed the new shape, since the
    // Bullet body points at it until then.
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    btCollisionShape* shape = b.empty.get();
    // A lone solid that is unrotated against the body and centred on its centre of mass needs no
    // compound around it. The absolute value is taken because q and -q are the same rotation; the
    // limit on w allows about 0.16 degrees.
    if (b.solids.size() == 1 && std::abs(b.solids[0]->local.getRotation().w()) > 0.999999f &&
        glm::length(toVec(b.solids[0]->local.getOrigin()) - b.com) < 1e-5f) {
        shape = b.solids[0]->shape.get();
        b.solids[0]->child = 0;
    } else if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            btTransform t = b.solids[i]->local;
            // Children are placed relative to the body's origin, which is the centre of mass, not
            // the transform's position.
            t.setOrigin(t.getOrigin() - toBt(b.com));
            b.compound->addChildShape(t, b.solids[i]->shape.get());
            // The child index equals the position in solids, so any change to that list has to be
            // followed by a rebuild.
            b.solids[i]->child = static_cast<int>(i);
        }
        shape = b.compound.get();
    }
    body.setCollisionShape(shape);
    old.reset();
    if (!b.solids.empty()) {
        // A Bullet body has one friction and one restitution, so the first solid's material stands
        // for the whole body.
        body.setFriction(b.solids[0]->material.friction);
        body.setRestitution(b.solids[0]->material.bounciness);
    }
    if (!rb.isKinematic)
        for (const ColliderRec* r : b.solids)
            if (!r->shape->isConvex() && !r->shape->isCompound() &&
                r->shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
                logError("\"" + r->collider->gameObject().name +
                         "\": a triangle mesh cannot move with a dynamic body; make it convex or "
                         "the body kinematic");
    b.mass = -1; // mass properties depend on the shape
    // This runs while the body is out of the world, so the branches that add it again are skipped.
    // It has to come before addRigidBody, which files the body according to its mass.
    applyBodyProperties(b, engine.time().fixedDeltaTime);
    body.setWorldTransform(bodyTransform(b));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    b.tag.layer = rb.gameObject().layer();
    world->addRigidBody(&body, bodyLayerBits(b), kMask);
    b.inWorld = true;
    b.dirty = false;
    rebuildVehicle(b);
}

// Pushes only the settings that differ from the values last pushed, which BodyRec remembers, so an
// unchanged body costs a few comparisons. Resetting a remembered mass, gravity or constraints
// value to -1 forces it through again.
void PhysicsWorld::Impl::applyBodyProperties(BodyRec& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const float mass = std::max(1e-4f, rb.mass);
    const int kinematic = rb.isKinematic ? 1 : 0;
    if (mass != b.mass || kinematic != b.kinematic) {
        const bool wasKinematic = b.kinematic == 1;
        b.mass = mass;
        b.kinematic = kinematic;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Zero mass is how Bullet marks a body that forces cannot move. The velocities are
            // cleared so that it does not keep the motion it had while dynamic.
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            btVector3 inertia(0, 0, 0);
            // An empty shape has no extent to compute an inertia from, so a plain 0.1 * mass per
            // axis is used, 120 for a 1200 kg body.
            if (body.getCollisionShape() == b.empty.get())
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            else
                body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            // A body with a vehicle is kept awake; the others may go to sleep once they come to
            // rest.
            body.forceActivationState(b.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            body.activate(true);
        }
        body.updateInertiaTensor();
        b.tag.dynamic = !kinematic;
        // The gravity pushed below depends on the kinematic state as well as on useGravity, so a
        // switch must send it again even if useGravity is unchanged.
        b.gravity = -1;
        b.constraints = -1;
        // Bullet files a body added with zero mass as static and never moves it; one that
        // turns dynamic must be added again.
        if (b.inWorld && wasKinematic && !kinematic) {
            world->removeRigidBody(&body);
            world->addRigidBody(&body, bodyLayerBits(b), kMask);
        } else if (b.inWorld && wasKinematic != (kinematic == 1)) {
            refilter(&body);
        }
        if (b.inWorld && wasKinematic != (kinematic == 1)) rebuildVehicle(b);
    }
    const int gravity = rb.useGravity ? 1 : 0;
    if (gravity != b.gravity) {
        b.gravity = gravity;
        body.setGravity(gravity && !kinematic ? world->getGravity() : btVector3(0, 0, 0));
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.dampingStep = dt;
        // Bullet scales velocity by (1 - d)^dt; we want max(0, 1 - drag * dt) per step.
        auto damping = [dt](float drag) {
            if (dt <= 0) return 0.0f;
            // With drag 1 and dt 0.02, keep is 0.98 and the result is 1 - 0.98^50, about 0.636;
            // Bullet's (1 - 0.636)^0.02 gives back 0.98. Drag of 50 or more at this dt makes keep
            // 0 and stops the body in one step. The result depends on dt, which is why dampingStep
            // is compared too.
            const float keep = std::max(0.0f, 1.0f - std::max(0.0f, drag) * dt);
            return 1.0f - std::pow(keep, 1.0f / dt);
        };
        body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    }
    if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        const int32_t c = rb.constraints;
        // A frozen axis gets factor 0, which cancels the forces and impulses along or about it; a
        // free one gets 1.
        auto free = [c](int32_t bit) { return (c & bit) ? 0.0f : 1.0f; };
        body.setLinearFactor(
            btVector3(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)));
        body.setAngularFactor(
            btVector3(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)));
    }
    const int ccd = rb.continuousCollision ? 1 : 0;
    if (ccd != b.ccd) {
        b.ccd = ccd;
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const float smallest = std::max(0.01f, std::min({e.x(), e.y(), e.z()}));
        // For bounds of 2 x 1.5 x 4.5 the smallest side is 1.5, so sweeping starts once a step
        // moves the body more than 0.75, with a sphere of radius 0.6. A threshold of 0 turns
        // sweeping off.
        body.setCcdMotionThreshold(ccd ? smallest * 0.5f : 0.0f);
        body.setCcdSweptSphereRadius(ccd ? smallest * 0.4f : 0.0f);
    }
}

// ---- Impl: stepping -------------------------------------------------------------------

void PhysicsWorld::Impl::checkCollider(ColliderRec& r) {
    if (r.dirty) {
        structureDirty = true;
        return;
    }
    const Collider& c = *r.collider;
    // This copy feeds bodyLayerBits for solids. The layer in the tag is left alone, because
    // relayer must still see the old value to notice the change.
    r.layer = c.gameObject().layer();
    if (c.shapeKey() != r.key || c.center != r.center || c.isTrigger != r.trigger)
        r.dirty = true;
    else if (c.transform().hasChanged() &&
             (absScale(c.transform()) != r.scale || bodyFor(c) != r.body))
        r.dirty = true;
    else if (!sameMaterial(c.material, r.material)) {
        // A new material needs no rebuild: it goes straight to the collider's own object, or to
        // the body that holds its shape.
        r.material = c.material;
        btCollisionObject* o = r.object ? r.object.get() : (r.body ? r.body->body.get() : nullptr);
        if (o) {
            o->setFriction(c.material.friction);
            o->setRestitution(c.material.bounciness);
        }
    }
    if (r.dirty) structureDirty = true;
}

// Pairs were admitted under the old layer, so a new one drops them.
bool PhysicsWorld::Impl::relayer(btCollisionObject& o, ObjectRec& tag, int layer) {
    if (layer == tag.layer) return false;
    tag.layer = layer;
    refilter(&o);
    return true;
}

// A standalone object (static, a body's trigger, a controller) takes its scene pose and layer.
void PhysicsWorld::Impl::followScene(ColliderRec& r, std::vector<Transform*>& clear) {
    if (!r.object) return;
    const int layer = r.collider->gameObject().layer();
    if (relayer(*r.object, r.tag, layer)) setGroup(*r.object, layerBit(layer));
    Transform& t = r.collider->transform();
    if (!t.hasChanged()) return;
    r.object->setWorldTransform(scenePose(r));
    // Sleeping static objects get no new bounds from Bullet, so without this call queries would
    // still find the collider at its old place.
    world->updateSingleAabb(r.object.get());
    clear.push_back(&t);
}

void PhysicsWorld::Impl::syncFromScene(bool stepping, float dt) {
    for (ColliderRec* r : everyStep)
        checkCollider(*r);
    for (ColliderRec* r : changed)
        checkCollider(*r);
    timing.staticsRead += changed.size();
    flushStructure();

    // Flags are collected and cleared at the very end because several records can share a
    // Transform. If a body cleared its own at once, a trigger on the same object would miss the
    // move.
    std::vector<Transform*> clear;
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (stepping) applyBodyProperties(b, dt);
        relayer(*b.body, b.tag, b.rb->gameObject().layer());
        setGroup(*b.body, bodyLayerBits(b));
        Transform& bt = b.rb->transform();
        bool reshape = false;
        for (ColliderRec* r : b.solids) {
            Transform& ct = r->collider->transform();
            // A collider on the body's own object cannot shift relative to it, so only those on
            // other transforms are compared.
            if (&ct == &bt || !ct.hasChanged()) continue;
            const Quat invRot = glm::inverse(bt.rotation());
            const Vec3 local = invRot * (ct.transformPoint(r->collider->center) - bt.position());
            // Comparing the pose within the body lets a collider that was merely carried along
            // pass; only a real shift or turn against the body costs a rebuild.
            if (glm::length(local - toVec(r->local.getOrigin())) > 1e-5f ||
                angleBetween(invRot * ct.rotation(), toQuat(r->local.getRotation())) > 0.01f)
                reshape = true;
            clear.push_back(&ct);
        }
        if (!b.rb->automaticCenterOfMass && b.rb->centerOfMass != b.com) reshape = true;
        if (reshape)
            rebuildBody(b);
        else if (bt.hasChanged()) {
            btRigidBody& body = *b.body;
            body.setWorldTransform(bodyTransform(b));
            // A dynamic body moved by the scene is teleported: its interpolation pose jumps along
            // and it is woken. A kinematic one keeps the old interpolation pose, because Bullet
            // derives its velocity from the difference between the two.
            if (!b.rb->isKinematic) {
                body.setInterpolationWorldTransform(body.getWorldTransform());
                body.activate(true);
            }
            world->updateSingleAabb(&body);
        }
        clear.push_back(&bt);
    }
    for (ColliderRec* r : everyStep)
        followScene(*r, clear);
    for (size_t i = 0; i < changed.size(); ++i) {
        followScene(*changed[i], clear);
        changed[i]->queued = false;
        changed[i]->collider->transform().unmark(); // it listens again
    }
    changed.clear();
    for (Transform* t : clear)
        t->clearChanged();
}

// Solids move with the body's shape, but its triggers are separate Bullet objects and must be
// moved after it. Their flags are cleared because the new pose has already been applied.
void PhysicsWorld::Impl::placeFollowers(BodyRec& b) {
    for (ColliderRec* r : b.triggers) {
        r->object->setWorldTransform(scenePose(*r));
        world->updateSingleAabb(r->object.get());
        r->collider->transform().clearChanged();
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        btRigidBody& body = *b.body;
        // Kinematic bodies are driven by the scene, and sleeping ones have not moved, so neither
        // is written back.
        if (b.rb->isKinematic || !body.isActive()) continue;
        const btTransform& tr = body.getWorldTransform();
        const Quat q = glm::normalize(toQuat(tr.getRotation()));
        Transform& t = b.rb->transform();
        // The reverse of bodyTransform: an origin at height 1.5 with com 0.5 puts the transform at
        // 1. This must precede placeFollowers, which reads the triggers' poses from the scene.
        t.setPositionAndRotation(toVec(tr.getOrigin()) - q * b.com, q);
        t.clearChanged();
        for (ColliderRec* r : b.solids)
            r->collider->transform().clearChanged();
        placeFollowers(b);
    }
}

void PhysicsWorld::Impl::step(float dt) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    const auto t0 = Clock::now();
    syncFromScene(true, dt);
    const auto t1 = Clock::now();
    updateJoints();
    // Velocities are saved before the solver changes them, as a contact's relativeVelocity is
    // defined by the speeds before the step.
    for (auto& b : bodies)
        b->preVelocity = toVec(b->body->getLinearVelocity());
    updateWheelsBefore(dt);
    const auto t2 = Clock::now();
    // Zero substeps makes Bullet advance once by exactly dt instead of dividing time into fixed
    // steps of its own.
    world->stepSimulation(dt, 0);
    const auto t3 = Clock::now();
    ++steps;
    // Poses are written back before the events go out, so a contact hook sees the transforms as
    // they are after the step.
    writeBack();
    updateWheelsAfter(dt);
    gatherPairs();
    deliverEvents();
    // The timings add up over steps. The span between t1 and t2, for joints and wheels, and the
    // work after t3 appear only in total.
    timing.sync += seconds(t0, t1);
    timing.bullet += seconds(t2, t3);
    timing.total += seconds(t0, Clock::now());
}

} // namespace fc
