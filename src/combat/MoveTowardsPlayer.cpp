/*
 * Turns a rope catch into a physical yank of the vehicle and schedules the follow-up operations by
 * name. MoveToPlayerByName parses a text argument and forwards to MoveToPlayer, whose timers later
 * call ResetRope and two empty operations. CheckLevel is separate and only touches the
 * LevelManager's shared hit counter.
 */
#include "combat/MoveTowardsPlayer.h"

#include "combat/RopeYank.h"
#include "level/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

void MoveTowardsPlayer::describe(fc::ClassBuilder<MoveTowardsPlayer>& c) {
    c.field("TargetPosition", &MoveTowardsPlayer::TargetPosition);
    c.field("IsHitted", &MoveTowardsPlayer::IsHitted);
    c.op("MoveToPlayer", &MoveTowardsPlayer::MoveToPlayerByName);
    c.op("CheckLevel", &MoveTowardsPlayer::CheckLevel);
    c.op("ResetRope", &MoveTowardsPlayer::ResetRope);
    c.op("DisableDamage", &MoveTowardsPlayer::DisableDamage);
    c.op("ResetVehicleControls", &MoveTowardsPlayer::ResetVehicleControls);
}

void MoveTowardsPlayer::MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) {
    TargetPosition = targetPosition;
    // At 10 units from the target the pull is 10 * 5000 = 50000, on top of the explosion. A
    // missing body is only logged; the timers and `IsHitted` are still set.
    if (auto* body = gameObject().getComponent<fc::Rigidbody>())
        ropeyank::yank(*body, targetPosition, hitPosition, kExplosionForce, kPullImpulse);
    else
        fc::logError("MoveTowardsPlayer on \"" + gameObject().name + "\": no rigid body to pull");
    // All three delays count from the catch: the rope at 0.5 s, the controls at 1 s, the damage at
    // 2 s. The strings must match the names registered in describe.
    invoke("ResetRope", ropeyank::kResetRopeDelay);
    invoke("DisableDamage", kDisableDamageDelay);
    invoke("ResetVehicleControls", kResetVehicleControlsDelay);
    IsHitted = true;
}

void MoveTowardsPlayer::MoveToPlayerByName(const std::string& arg) {
    fc::Vec3 target, hit;
    if (ropeyank::readCatch(*this, "MoveToPlayer", arg, target, hit)) MoveToPlayer(target, hit);
}

void MoveTowardsPlayer::CheckLevel() {
    LevelManager* level = LevelManager::Instance();
    if (level && level->SelectedMission == kCountingMission) ++level->TotalCarsHitted;
}

void MoveTowardsPlayer::ResetRope() {
    ropeyank::resetLauncherRope(engine());
}
