/*
 * Turns trigger and contact events into at most one hit per enabling. Each event ends in reach(),
 * which looks for player health on the touched object or its parents; the `dealt` flag blocks
 * later hits until onEnable() clears it.
 */
#include "platform/kits/NpcDamageDealer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/PlayerHealthBase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace fc {

void NpcDamageDealer::describe(ClassBuilder<NpcDamageDealer>& c) {
    c.field("damage", &NpcDamageDealer::damage);
    c.field("destroyOnHit", &NpcDamageDealer::destroyOnHit);
    c.field("lifeTime", &NpcDamageDealer::lifeTime);
    c.field("dealt", &NpcDamageDealer::dealt);
    c.field("hits", &NpcDamageDealer::hits);
}

void NpcDamageDealer::onEnable() {
    dealt = false;
}

void NpcDamageDealer::onStart() {
    if (lifeTime > 0) engine().destroy(&gameObject(), lifeTime);
}

void NpcDamageDealer::onTriggerEnter(Collider& other) {
    reach(other.gameObject());
}

void NpcDamageDealer::onTriggerStay(Collider& other) {
    reach(other.gameObject());
}

void NpcDamageDealer::onContactEnter(const Contact& contact) {
    if (contact.gameObject) reach(*contact.gameObject);
}

void NpcDamageDealer::reach(GameObject& other) {
    if (dealt) return;
    PlayerHealthBase* player = PlayerHealthBase::of(other);
    // Anything without player health leaves the strike unspent, so a bullet that brushes a wall
    // first can still hurt the player.
    if (!player) return;
    dealt = true;
    ++hits;
    player->DamagePlayer(damage);
    if (destroyOnHit) engine().destroy(&gameObject());
}

} // namespace fc
