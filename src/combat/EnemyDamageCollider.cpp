/*
 * Registers the component with no fields, since it holds no state.
 */
#include "combat/EnemyDamageCollider.h"

void EnemyDamageCollider::describe(fc::ClassBuilder<EnemyDamageCollider>&) {}
