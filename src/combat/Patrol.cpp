#include "combat/Patrol.h"

#include "combat/RopeYank.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

void Patrol::describe(fc::ClassBuilder<Patrol>& c) {
    c.field("Boosters", &Patrol::Boosters);
    c.field("points", &Patrol::points);
    c.field("destPoint", &Patrol::destPoint);
    c.field("HitToPlayerCount", &Patrol::HitToPlayerCount);
    c.field("DistanceFromTarget", &Patrol::DistanceFromTarget);
    c.field("agent", &Patrol::agent);
    c.field("CanMoveToPlayer", &Patrol::CanMoveToPlayer);
    c.field("CanGetHit", &Patrol::CanGetHit);
    c.field("startDriving", &Patrol::startDriving);
    c.field("TargetPosition", &Patrol::TargetPosition);
    c.op("MoveToPlayer", &Patrol::MoveToPlayerByName);
    c.op("GotoNextPoint", &Patrol::GotoNextPoint);
    c.op("ResetRope", &Patrol::ResetRope);
    c.op("ResetControl", &Patrol::ResetControl);
}

void Patrol::onStart() {
    if (startDriving) loopwalk::start(*this, agent, points, destPoint);
}

void Patrol::onPhysicsStep() {
    if (startDriving && !CanMoveToPlayer) loopwalk::step(agent.get(), points, destPoint);
}

void Patrol::GotoNextPoint() {
    loopwalk::goToNextPoint(agent.get(), points, destPoint);
}

void Patrol::MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) {
    TargetPosition = targetPosition;
    if (fc::GameObject* b = Boosters.get()) b->setActive(false);
    if (fc::NavMeshAgent* a = agent.get()) a->setEnabled(false);
    if (auto* body = gameObject().getComponent<fc::Rigidbody>())
        ropeyank::yank(*body, targetPosition, hitPosition, kExplosionForce, kPullImpulse);
    else
        fc::logError("Patrol on \"" + gameObject().name + "\": no rigid body to pull");
    CanMoveToPlayer = true;
    HitToPlayerCount = 0;
    invoke("ResetRope", ropeyank::kResetRopeDelay);
}

void Patrol::MoveToPlayerByName(const std::string& arg) {
    fc::Vec3 target, hit;
    if (ropeyank::readCatch(*this, "MoveToPlayer", arg, target, hit)) MoveToPlayer(target, hit);
}

void Patrol::ResetRope() {
    ropeyank::resetLauncherRope(engine());
    invoke("ResetControl", kResetControlDelay);
}

void Patrol::ResetControl() {
    if (fc::GameObject* b = Boosters.get()) b->setActive(true);
    if (auto* body = gameObject().getComponent<fc::Rigidbody>()) body->isKinematic = true;
    if (fc::NavMeshAgent* a = agent.get()) a->setEnabled(true);
    CanMoveToPlayer = false;
}

void Patrol::onContactEnter(const fc::Contact& contact) {
    if (CanMoveToPlayer && HitToPlayerCount == 0 && contact.gameObject &&
        contact.gameObject->compareTag("Player"))
        HitToPlayerCount = 1;
}
