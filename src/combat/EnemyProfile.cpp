/*
 * Binds the six flags of the record to their names so that data can fill them; no other logic runs
 * here.
 */
#include "combat/EnemyProfile.h"

void EnemyProfile::describe(fc::RecordBuilder<EnemyProfile>& r) {
    r.field("canFight", &EnemyProfile::canFight);
    r.field("canShoot", &EnemyProfile::canShoot);
    r.field("canRun", &EnemyProfile::canRun);
    r.field("canUseMalee", &EnemyProfile::canUseMalee);
    r.field("canDetectPlayer", &EnemyProfile::canDetectPlayer);
    r.field("isAggressive", &EnemyProfile::isAggressive);
}
