/*
 * Takes damage until health runs out, then performs death once: ragdoll, push, the agent's own
 * callbacks, then the shared hook. The isDead flag guards the whole path, and the last hit is
 * recorded before death so callbacks can read who struck and how hard.
 */
#include "platform/kits/NpcAgent.h"

#include "platform/core/GameObject.h"
#include "platform/kits/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

namespace fc {
namespace {

NpcAgent::DeathCallback& deathHook() {
    // One instance shared by all agents, created on first use.
    static NpcAgent::DeathCallback hook;
    return hook;
}

} // namespace

void NpcAgent::describe(ClassBuilder<NpcAgent>& c) {
    c.field("health", &NpcAgent::health);
    c.field("maxHealth", &NpcAgent::maxHealth);
    c.field("criticalMultiplier", &NpcAgent::criticalMultiplier);
    c.field("isDead", &NpcAgent::isDead);
    c.field("ragdoll", &NpcAgent::ragdoll);
    c.field("lastAttacker", &NpcAgent::lastAttacker);
    c.field("lastDamage", &NpcAgent::lastDamage);
    c.field("damageCount", &NpcAgent::damageCount);
}

void NpcAgent::SetDeathHook(DeathCallback hook) {
    deathHook() = std::move(hook);
}

void NpcAgent::onStart() {
    // Overwrites any health set before start.
    health = maxHealth;
    if (!ragdoll)
        if (auto* r = gameObject().getComponentInChildren<Ragdoll>(true))
            ragdoll = r->handleAs<Ragdoll>();
}

void NpcAgent::Damage(float amount, AgentTargetType, GameObject* attacker, float ragdollForce,
                      bool critical) {
    // Written as a negated comparison so that NaN is refused too; a zero amount passes and is
    // counted.
    if (isDead || !(amount >= 0)) return;
    lastDamage = critical ? amount * criticalMultiplier : amount;
    lastAttacker = attacker ? attacker->handle() : Handle<GameObject>();
    ++damageCount;
    health -= lastDamage;
    if (health <= 0) die(attacker, ragdollForce);
}

void NpcAgent::die(GameObject* attacker, float ragdollForce) {
    // Set first, so a callback that calls Damage again returns at once instead of dying twice.
    isDead = true;
    if (Ragdoll* r = ragdoll.get()) {
        // Building comes before the bodies are looked up, since the push goes to the first of
        // them.
        if (!r->built()) r->build();
        r->SetRagdoll(true);
        if (!r->bodies.empty())
            if (Rigidbody* hips = r->bodies.front().get()) {
                // With no attacker the push goes backwards.
                Vec3 away = transform().forward() * -1.0f;
                if (attacker) {
                    away = transform().position() - attacker->transform().position();
                    // Height is dropped to keep the push level; an attacker at the same spot
                    // leaves no direction, so no impulse is given.
                    away.y = 0;
                }
                if (glm::length(away) > 1e-4f)
                    hips->AddForce(glm::normalize(away) * ragdollForce, ForceMode::Impulse);
            }
    }
    // Copies: a callback may destroy the agent or replace the hook.
    const std::vector<DeathCallback> own = onDeath;
    for (const DeathCallback& cb : own)
        if (cb) cb(*this);
    if (const DeathCallback hook = deathHook()) hook(*this);
}

} // namespace fc
