/*
 * Walks a pedestrian round its points until the rope pulls it, then leaves it to physics. onStart
 * and onPhysicsStep pass the route state to loopwalk. MoveTowardsPlayer, called directly or
 * through its named form, switches off what animates and steers the walker, yanks the body and
 * sets `CanMoveToPlayer`, which ends the stepping.
 */
#include "combat/PedestrianWalk.h"

#include "combat/RopeYank.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

void PedestrianWalk::describe(fc::ClassBuilder<PedestrianWalk>& c) {
    c.field("points", &PedestrianWalk::points);
    c.field("destPoint", &PedestrianWalk::destPoint);
    c.field("DistanceFromTarget", &PedestrianWalk::DistanceFromTarget);
    c.field("agent", &PedestrianWalk::agent);
    c.field("CanMoveToPlayer", &PedestrianWalk::CanMoveToPlayer);
    c.field("TargetPosition", &PedestrianWalk::TargetPosition);
    c.op("MoveTowardsPlayer", &PedestrianWalk::MoveTowardsPlayerByName);
    c.op("GotoNextPoint", &PedestrianWalk::GotoNextPoint);
    c.op("ResetRope", &PedestrianWalk::ResetRope);
}

void PedestrianWalk::onStart() {
    loopwalk::start(*this, agent, points, destPoint);
}

void PedestrianWalk::onPhysicsStep() {
    if (!CanMoveToPlayer) loopwalk::step(agent.get(), points, destPoint);
}

void PedestrianWalk::GotoNextPoint() {
    loopwalk::goToNextPoint(agent.get(), points, destPoint);
}

void PedestrianWalk::MoveTowardsPlayer(const fc::Vec3& targetPosition,
                                       const fc::Vec3& hitPosition) {
    TargetPosition = targetPosition;
    // Agent and animator are switched off before the yank, since either could go on posing or
    // moving the walker against the physics.
    if (fc::NavMeshAgent* a = agent.get()) a->setEnabled(false);
    if (auto* animator = gameObject().getComponent<fc::Animator>()) animator->setEnabled(false);
    if (auto* capsule = gameObject().getComponent<fc::CapsuleCollider>())
        capsule->setEnabled(false);
    // An explosion of 0 makes yank skip the blast, leaving the pull alone: at 6 units from the
    // target that is 6 * 50 = 300.
    if (auto* body = gameObject().getComponent<fc::Rigidbody>())
        ropeyank::yank(*body, targetPosition, hitPosition, 0, kPullImpulse);
    else
        fc::logError("PedestrianWalk on \"" + gameObject().name + "\": no rigid body to pull");
    // No method here clears this flag or enables the agent again, so the pull is one-way.
    CanMoveToPlayer = true;
    invoke("ResetRope", ropeyank::kResetRopeDelay);
}

void PedestrianWalk::MoveTowardsPlayerByName(const std::string& arg) {
    fc::Vec3 target, hit;
    if (ropeyank::readCatch(*this, "MoveTowardsPlayer", arg, target, hit))
        MoveTowardsPlayer(target, hit);
}

void PedestrianWalk::ResetRope() {
    // Touches only the launcher; the walker's own state stays as the pull left it.
    ropeyank::resetLauncherRope(engine());
}
