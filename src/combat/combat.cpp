#include "combat/combat.h"

#include "combat/AttackTrailController.h"
#include "combat/CombatScript.h"
#include "combat/EnemyDamageCollider.h"
#include "combat/EnemyDetection.h"
#include "combat/EnemyGun.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyProjectile.h"
#include "combat/EnemyScript.h"
#include "combat/EnemyStates.h"
#include "combat/EnemyTarget.h"
#include "combat/ParticleSystemScript.h"
#include "platform/core/Reflection.h"

void registerCombatClasses() {
    fc::registerClass<CombatScript>();
    fc::registerClass<EnemyDetection>();
    fc::registerClass<AttackTrailController>();
    fc::registerClass<ParticleSystemScript>();
    fc::registerClass<EnemyScript>();
    fc::registerClass<EnemyManager>();
    fc::registerClass<EnemyProjectile>();
    fc::registerClass<EnemyStates>();
    fc::registerClass<EnemyGun>();
    fc::registerClass<EnemyTarget>();
    fc::registerClass<EnemyDamageCollider>();
}
