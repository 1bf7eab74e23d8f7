// Trigger and contact pairs: Bullet's manifolds merged into one entry per collider pair,
// compared with the previous step, and delivered as enter, stay and exit hooks.
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace fc {
namespace {

enum class Kind { Enter, Stay, Exit };

struct Event {
    Kind kind;
    bool trigger;
    Handle<Collider> a, b;
    std::vector<ContactPoint> points; // normals from b toward a
    Vec3 relativeVelocity{0};         // a minus b
};

// Contact points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kTouch = 0.01f;

Vec3 preVelocity(const ColliderRec& r) {
    return r.body && r.body->tag.dynamic ? r.body->preVelocity : Vec3(0);
}

// Runs `hook` on every live component of the collider's object and of its body's object.
template <class Hook>
void forReceivers(Collider& self, Hook hook) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0])
        objects[1] = &rb->gameObject();
    for (GameObject* o : objects) {
        if (!o) continue;
        const auto& comps = o->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (c->isActiveAndEnabled() && !c->isBeingDestroyed()) hook(*c);
        }
    }
}

bool isBuiltIn(const Component& c) {
    const ClassInfo& info = c.classInfo();
    return info.isA(Collider::staticClass()) || &info == &Rigidbody::staticClass() ||
           &info == &WheelCollider::staticClass();
}

// Whether any component that could handle a hook sits on the collider's or its body's
// object; most props have none, and their pairs need no event at all.
bool hasListeners(const Collider& self) {
    const GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (const ColliderRec* r = self.rec(); r && r->body) objects[1] = &r->body->rb->gameObject();
    for (const GameObject* o : objects) {
        if (!o) continue;
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && !isBuiltIn(*c)) return true;
    }
    return false;
}

// One side's view of an event: `self` receives, `other` is reported.
void deliverSide(Collider& self, Collider& other, const Event& e, bool sideA) {
    if (!self.rec()) return; // removed meanwhile: its hooks no longer run
    if (e.trigger) {
        forReceivers(self, [&](Component& c) {
            if (e.kind == Kind::Enter)
                c.onTriggerEnter(other);
            else if (e.kind == Kind::Stay)
                c.onTriggerStay(other);
            else
                c.onTriggerExit(other);
        });
        return;
    }
    Contact contact;
    contact.thisCollider = &self;
    contact.collider = &other;
    contact.gameObject = &other.gameObject();
    contact.rigidbody = other.attachedRigidbody();
    contact.points = e.points;
    if (!sideA)
        for (ContactPoint& p : contact.points)
            p.normal = -p.normal;
    contact.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    forReceivers(self, [&](Component& c) {
        if (e.kind == Kind::Enter)
            c.onContactEnter(contact);
        else if (e.kind == Kind::Stay)
            c.onContactStay(contact);
        else
            c.onContactExit(contact);
    });
}

void deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    if (e.kind != Kind::Exit && (!a->rec() || !b->rec())) return;
    deliverSide(*a, *b, e, true);
    deliverSide(*b, *a, e, false);
}

} // namespace

ColliderRec* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int childIndex) {
    const ObjectRec* t = tagOf(o);
    if (!t) return nullptr;
    if (t->collider) return t->collider;
    if (!t->body || t->body->solids.empty()) return nullptr;
    const auto& solids = t->body->solids;
    if (t->body->compound && childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size())
        return solids[static_cast<size_t>(childIndex)];
    return solids[0];
}

void PhysicsWorld::Impl::gatherPairs() {
    endedByToggle.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Points of one manifold mostly share one collider pair: look it up once.
        const ColliderRec* last0 = nullptr;
        const ColliderRec* last1 = nullptr;
        PairState* state = nullptr;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouch) continue;
            ColliderRec* c0 = colliderOf(m->getBody0(), pt.m_index0);
            ColliderRec* c1 = colliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Vec3 normal = toVec(pt.m_normalWorldOnB); // from body1 toward body0
            if (c0->id > c1->id) {
                std::swap(c0, c1);
                normal = -normal;
            }
            if (c0 != last0 || c1 != last1) {
                last0 = c0;
                last1 = c1;
                state = nullptr;
                // Pairs nobody listens to are not tracked; a listener added later sees an enter.
                if (hasListeners(*c0->collider) || hasListeners(*c1->collider))
                    state = &track(*c0, *c1);
            }
            if (state && !state->trigger)
                state->points.push_back(
                    {toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal,
                     pt.getDistance()});
        }
    }
}

PairState& PhysicsWorld::Impl::track(ColliderRec& c0, ColliderRec& c1) {
    const bool trigger = c0.trigger || c1.trigger;
    auto [it, fresh] = pairs.try_emplace({c0.id, c1.id});
    PairState& s = it->second;
    if (s.seen == steps) return s;
    if (!fresh && s.trigger != trigger) {
        // The trigger flag was switched: the old kind of pair ends here.
        endedByToggle.push_back({s.a, s.b, s.trigger, 0, true, {}, {}});
        s.entered = false;
    }
    if (fresh || !s.entered) {
        s.a = c0.collider->handleAs<Collider>();
        s.b = c1.collider->handleAs<Collider>();
        s.relativeVelocity = preVelocity(c0) - preVelocity(c1);
    }
    s.trigger = trigger;
    s.seen = steps;
    s.points.clear();
    return s;
}

void PhysicsWorld::Impl::deliverEvents() {
    std::vector<Event> events;
    for (auto it = pairs.begin(); it != pairs.end();) {
        PairState& s = it->second;
        if (s.seen == steps) {
            const Collider* a = s.a.get();
            const Collider* b = s.b.get();
            if (a && b && (hasListeners(*a) || hasListeners(*b)))
                events.push_back({s.entered ? Kind::Stay : Kind::Enter, s.trigger, s.a, s.b,
                                  s.points, s.relativeVelocity});
            s.entered = true;
            ++it;
        } else {
            if (s.entered) events.push_back({Kind::Exit, s.trigger, s.a, s.b, {}, {}});
            it = pairs.erase(it);
        }
    }
    std::vector<Event> toggled;
    for (const PairState& s : endedByToggle)
        toggled.push_back({Kind::Exit, s.trigger, s.a, s.b, {}, {}});
    endedByToggle.clear();
    for (const Event& e : toggled)
        deliver(e);
    for (const Event& e : events)
        deliver(e);
}

void PhysicsWorld::Impl::endPairsOf(uint64_t id) {
    std::vector<Event> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        if (it->second.entered)
            exits.push_back({Kind::Exit, it->second.trigger, it->second.a, it->second.b, {}, {}});
        it = pairs.erase(it);
    }
    for (const Event& e : exits)
        deliver(e);
}

} // namespace fc
