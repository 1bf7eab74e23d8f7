/*
 * Lets a thrown object hurt the hero once, through either a trigger or a solid contact. Both
 * callbacks lead to `reach`, which looks for the hero's combat script on the touched object or its
 * parents.
 */
#include "combat/EnemyProjectile.h"

#include "combat/CombatScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

void EnemyProjectile::describe(fc::ClassBuilder<EnemyProjectile>& c) {
    c.field("lifeTime", &EnemyProjectile::lifeTime);
    c.field("spent", &EnemyProjectile::spent);
}

void EnemyProjectile::onStart() {
    engine().destroy(&gameObject(), lifeTime);
}

void EnemyProjectile::onTriggerEnter(fc::Collider& other) {
    reach(other.gameObject());
}

void EnemyProjectile::onContactEnter(const fc::Contact& contact) {
    if (contact.gameObject) reach(*contact.gameObject);
}

void EnemyProjectile::reach(fc::GameObject& other) {
    if (spent) return;
    CombatScript* hero = other.getComponentInParent<CombatScript>();
    if (!hero) return;
    // Set before anything else, so a second touch costs no second blow. A busy hero takes no
    // damage but still uses the projectile up.
    spent = true;
    if (!hero->isAttackingEnemy && !hero->isCountering) hero->DamageEvent();
    engine().destroy(&gameObject());
}
