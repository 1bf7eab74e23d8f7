/*
 * Finds what a hit reaches and damages it. The prop and the damage gauge are looked up separately,
 * each on the struck object or above it, so one hit can act on both. A blast first gathers the
 * objects in its sphere, then passes each to hurt with the same amount, whatever its distance from
 * the center.
 */
#include "vehicles/ArmourDamage.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/DestructibleProp.h"
#include "world/IDamageAble.h"

#include <algorithm>
#include <vector>

namespace armour {

DestructibleProp* intactProp(fc::GameObject& o) {
    auto* p = o.getComponentInParent<DestructibleProp>();
    return p && p->whole() && !p->isBeingDestroyed ? p : nullptr;
}

static IDamageAble* gauge(fc::GameObject& o) {
    // The walk goes upward from the struck object and stops at the first gauge, so the nearest one
    // takes the damage and those above it are not touched.
    for (fc::Transform* t = &o.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* d = dynamic_cast<IDamageAble*>(c.get())) return d;
    return nullptr;
}

void hurt(fc::GameObject& target, float amount) {
    if (DestructibleProp* p = intactProp(target)) p->InstantiateFirePropInstantly();
    if (IDamageAble* d = gauge(target)) d->DoDamge(amount);
}

void blast(fc::Engine& engine, const fc::Vec3& center, float radius, float amount) {
    // Handles rather than pointers: hurting one object may destroy another in the list, whose
    // handle then gives null and is skipped.
    std::vector<fc::Handle<fc::GameObject>> reached;
    for (fc::Collider* c : engine.service<fc::PhysicsWorld>().overlapSphere(
             center, radius, fc::kAllLayers, fc::QueryTriggers::Ignore)) {
        // One hit per object, however many colliders it has.
        fc::GameObject& root = c->gameObject();
        if (std::none_of(reached.begin(), reached.end(),
                         [&](const auto& h) { return h.get() == &root; }))
            reached.push_back(root.handle());
    }
    for (const auto& h : reached)
        if (fc::GameObject* o = h.get()) hurt(*o, amount);
}

} // namespace armour
