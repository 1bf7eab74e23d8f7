/*
 * Runs a car that is either driving its loop or caught by the rope, with `CanMoveToPlayer` as the
 * switch between the two. While driving, each physics step looks for traffic ahead, halts or
 * releases the agent, and lets loopwalk choose the next point. A catch disables the agent and
 * hands the body to physics. ResetRope then schedules ResetControl, which undoes the catch and
 * lets the loop go on.
 */
#include "combat/Patrol.h"

#include "combat/RopeYank.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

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
    if (!startDriving || CanMoveToPlayer) return;
    fc::NavMeshAgent* a = agent.get();
    // A kinematic car shoves whatever it meets; it waits behind the traffic instead.
    const bool wait = trafficAhead() && yieldFor_ < kYieldTime;
    yieldFor_ = wait ? yieldFor_ + time().deltaTime : 0;
    // Written on each driving step, false as well as true, so a halt needs no separate release.
    if (a) a->isStopped = wait;
    loopwalk::step(a, points, destPoint);
}

bool Patrol::trafficAhead() {
    fc::TrafficSystem* traffic = engine().findService<fc::TrafficSystem>();
    if (!traffic) return false;
    const fc::Vec3 here = transform().position();
    // The heading is flattened to the ground plane so that a slope does not shorten the distances
    // measured along it.
    const fc::Vec3 ahead =
        fc::normalizedOrZero(fc::Vec3(transform().forward().x, 0, transform().forward().z));
    // The heading turned a quarter circle on the ground: (0, 0, 1) gives (1, 0, 0).
    const fc::Vec3 side{ahead.z, 0, -ahead.x};
    for (const fc::TrafficSnapshot& s : traffic->agents()) {
        if (&s.agent->gameObject() == &gameObject()) continue;
        const fc::Vec3 d{s.position.x - here.x, 0, s.position.z - here.z};
        const float along = glm::dot(d, ahead);
        // Traffic 5 m ahead and 1 m to the side counts, as 5 < 9 and 1 < 1.6; at 2 m to the side
        // it does not. Anything behind has a negative `along`.
        if (along > 0 && along < kYieldAhead && std::abs(glm::dot(d, side)) < kYieldSide)
            return true;
    }
    return false;
}

void Patrol::GotoNextPoint() {
    loopwalk::goToNextPoint(agent.get(), points, destPoint);
}

void Patrol::MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) {
    TargetPosition = targetPosition;
    if (fc::GameObject* b = Boosters.get()) b->setActive(false);
    // The agent has to let go before the yank, or it would go on steering a body that physics is
    // now moving.
    if (fc::NavMeshAgent* a = agent.get()) a->setEnabled(false);
    if (auto* body = gameObject().getComponent<fc::Rigidbody>())
        ropeyank::yank(*body, targetPosition, hitPosition, kExplosionForce, kPullImpulse);
    else
        fc::logError("Patrol on \"" + gameObject().name + "\": no rigid body to pull");
    CanMoveToPlayer = true;
    // Zeroed on each catch, so onContactEnter can record one strike per catch.
    HitToPlayerCount = 0;
    invoke("ResetRope", ropeyank::kResetRopeDelay);
}

void Patrol::MoveToPlayerByName(const std::string& arg) {
    fc::Vec3 target, hit;
    if (ropeyank::readCatch(*this, "MoveToPlayer", arg, target, hit)) MoveToPlayer(target, hit);
}

void Patrol::ResetRope() {
    ropeyank::resetLauncherRope(engine());
    // Counted from the rope reset, not from the catch: 0.5 s + 4 s = 4.5 s in all. ResetControl is
    // scheduled only here, so dropping this call would leave the car loose.
    invoke("ResetControl", kResetControlDelay);
}

void Patrol::ResetControl() {
    if (fc::GameObject* b = Boosters.get()) b->setActive(true);
    // The body goes back to kinematic before the agent is enabled, so that the two do not both
    // move the car.
    if (auto* body = gameObject().getComponent<fc::Rigidbody>()) body->isKinematic = true;
    if (fc::NavMeshAgent* a = agent.get()) a->setEnabled(true);
    CanMoveToPlayer = false;
}

void Patrol::onContactEnter(const fc::Contact& contact) {
    // Contacts count only while caught, and a count of 1 shuts out further ones until the next
    // catch.
    if (CanMoveToPlayer && HitToPlayerCount == 0 && contact.gameObject &&
        contact.gameObject->compareTag("Player"))
        HitToPlayerCount = 1;
}
