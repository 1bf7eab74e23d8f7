#pragma once
// The damage surface of a non-player character: a health gauge, the damage call its
// attackers make, and death, which switches on the character's ragdoll (if it has one),
// pushes it away from the attacker and then runs the death callbacks: the agent's own, and
// the one the game installs for every agent. The agent's fighting behaviour is not here.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <vector>

namespace fc {

class GameObject;
class Ragdoll;

// Who an attack is meant for.
enum class AgentTargetType { Player, Npc };

class NpcAgent : public Component {
    FC_COMPONENT(NpcAgent, fc::Component)
public:
    using DeathCallback = std::function<void(NpcAgent&)>;

    float health = 100;           // dead at 0 or below
    float maxHealth = 100;        // health at start
    float criticalMultiplier = 2; // a critical hit's damage factor
    bool isDead = false;
    Handle<Ragdoll> ragdoll;         // found under the agent at start when unset
    Handle<GameObject> lastAttacker; // who hurt it last
    float lastDamage = 0;            // what the last call took (after the critical factor)
    int32_t damageCount = 0;         // damage calls taken while alive

    // Takes `amount` (negative amounts are ignored) from `attacker`; at 0 or below, and
    // alive until now, the agent dies: ragdoll on, an impulse of `ragdollForce` (N*s) on it
    // away from the attacker, then the death callbacks. Calls on a dead agent do nothing.
    void Damage(float amount, AgentTargetType targetType, GameObject* attacker, float ragdollForce,
                bool critical);

    // Called once when this agent dies.
    std::vector<DeathCallback> onDeath;
    // Called once for every agent that dies, after its own callbacks; one hook for the game.
    static void SetDeathHook(DeathCallback hook);

    void onStart() override;

private:
    void die(GameObject* attacker, float ragdollForce);
};

} // namespace fc
