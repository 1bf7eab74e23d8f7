#pragma once
// Melee combat: CombatScript and its companions on the hero, EnemyScript on each melee
// gangster and the scene's EnemyManager.
void registerCombatClasses();
