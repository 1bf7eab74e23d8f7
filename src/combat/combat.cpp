/*
 * Passes the combat component types, from the hero's and gangsters' scripts to the walkers and
 * patrols, to the engine's reflection one by one, through a single function that keeps no state of
 * its own.
 */
#include "combat/combat.h"

#include "combat/AddForceTowardPlayer.h"
#include "combat/AttackTrailController.h"
#include "combat/CombatScript.h"
#include "combat/CustomChase.h"
#include "combat/EnemyDamageCollider.h"
#include "combat/EnemyDetection.h"
#include "combat/EnemyGun.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyProjectile.h"
#include "combat/EnemyScript.h"
#include "combat/EnemyStates.h"
#include "combat/EnemyTarget.h"
#include "combat/FollowScript.h"
#include "combat/GangsterWalk.h"
#include "combat/MoveTowardsPlayer.h"
#include "combat/ParticleSystemScript.h"
#include "combat/Patrol.h"
#include "combat/PedestrianWalk.h"
#include "combat/WayPointsMovement.h"
#include "platform/core/Reflection.h"

// A new combat component needs its header included above and a line of its own here, since the
// list is written out by hand. Nothing remembers an earlier call, so a second one would pass the
// same types to registerClass again.
void registerCombatClasses() {
    fc::registerClass<CombatScript>();
    fc::registerClass<EnemyDetection>();
    fc::registerClass<AttackTrailController>();
    fc::registerClass<ParticleSystemScript>();
    fc::registerClass<EnemyScript>();
    fc::registerClass<EnemyManager>();
    fc::registerClass<EnemyProjectile>();
    fc::registerClass<Patrol>();
    fc::registerClass<PedestrianWalk>();
    fc::registerClass<GangsterWalk>();
    fc::registerClass<WayPointsMovement>();
    fc::registerClass<MoveTowardsPlayer>();
    fc::registerClass<FollowScript>();
    fc::registerClass<CustomChase>();
    fc::registerClass<AddForceTowardPlayer>();
    fc::registerClass<EnemyStates>();
    fc::registerClass<EnemyGun>();
    fc::registerClass<EnemyTarget>();
    fc::registerClass<EnemyDamageCollider>();
}
