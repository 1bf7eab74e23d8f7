/*
 * Turns a rope catch into physics: whatever moved the helicopter until then is switched off, its
 * body is made dynamic and pushed, and the rope's removal is booked for later. The string form
 * only parses its argument and hands the two points to the vector form.
 */
#include "world/HelicopterMoving.h"

#include "level/RopeCatchArg.h"
#include "level/RopeLauncher.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"

void HelicopterMoving::describe(fc::ClassBuilder<HelicopterMoving>& c) {
    c.field("CanMoveToPlayer", &HelicopterMoving::CanMoveToPlayer);
    c.field("CanGetHit", &HelicopterMoving::CanGetHit);
    c.field("TargetPosition", &HelicopterMoving::TargetPosition);
    c.op("MoveTowardsPlayer", &HelicopterMoving::MoveTowardsPlayerByName);
    c.op("ResetRope", &HelicopterMoving::ResetRope);
}

void HelicopterMoving::MoveTowardsPlayer(const fc::Vec3& targetPosition,
                                         const fc::Vec3& hitPosition) {
    if (auto* animator = gameObject().getComponent<fc::Animator>()) animator->setEnabled(false);
    const GameManager* game = GameManager::Instance();
    // With no GameManager this counts as outside the tutorial, so the path is hidden then too.
    if (!game || !game->IsTutorialMode)
        if (const LevelsData* level = LevelsData::Instance())
            if (fc::GameObject* path = level->HelicopterPath.get()) path->setActive(false);
    TargetPosition = targetPosition;
    if (auto* body = gameObject().getComponent<fc::Rigidbody>()) {
        // A kinematic body does not respond to forces, so this has to come before both pushes.
        body->isKinematic = false;
        body->AddExplosionForce(kExplosionForce, hitPosition, kExplosionRadius, kExplosionUpward,
                                fc::ForceMode::Impulse);
        // The offset is not normalised, so the pull grows with distance: a hero 20 units away
        // gives an impulse of 20 * 500 = 10000.
        body->AddForce((targetPosition - transform().position()) * kPullImpulse,
                       fc::ForceMode::Impulse);
    } else {
        fc::logError("HelicopterMoving on \"" + gameObject().name + "\": no rigid body to pull");
    }
    // Also reached without a rigid body: the catch is still recorded and the rope still put away.
    CanMoveToPlayer = true;
    invoke("ResetRope", kResetRopeDelay);
}

void HelicopterMoving::MoveTowardsPlayerByName(const std::string& arg) {
    fc::Vec3 target, hit;
    if (!readRopeCatchArg(arg, target, hit)) {
        fc::logError("HelicopterMoving on \"" + gameObject().name +
                     "\": MoveTowardsPlayer wants {\"targetPosition\": [x, y, z], "
                     "\"hitPosition\": [x, y, z]}, got " +
                     arg);
        return;
    }
    MoveTowardsPlayer(target, hit);
}

void HelicopterMoving::ResetRope() {
    if (RopeLauncher* launcher = engine().findFirst<RopeLauncher>()) launcher->ResetRope();
}
