#pragma once
// Melee combat: CombatScript and its companions on the hero, EnemyScript on each melee
// gangster and the scene's EnemyManager; the walkers and patrols (Patrol, PedestrianWalk,
// GangsterWalk, WayPointsMovement, MoveTowardsPlayer, FollowScript, CustomChase), the
// ragdoll copies' AddForceTowardPlayer, and the armed gangsters of the traffic
// (EnemyStates, EnemyGun, EnemyTarget, EnemyDamageCollider).
void registerCombatClasses();
