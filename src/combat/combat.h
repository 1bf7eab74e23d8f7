#pragma once
// Melee combat: CombatScript and its companions on the hero, EnemyScript on each melee
// gangster and the scene's EnemyManager; the armed gangsters of the traffic (EnemyStates,
// EnemyGun, EnemyTarget, EnemyDamageCollider).
void registerCombatClasses();
