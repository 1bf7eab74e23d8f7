/*
 * Hands its own points, agent and `destPoint` to the shared loopwalk functions, which pick the
 * first point at the start and the following ones from the physics step.
 */
#include "combat/GangsterWalk.h"

#include "platform/nav/NavMeshAgent.h"

void GangsterWalk::describe(fc::ClassBuilder<GangsterWalk>& c) {
    c.field("points", &GangsterWalk::points);
    c.field("destPoint", &GangsterWalk::destPoint);
    c.field("DistanceFromTarget", &GangsterWalk::DistanceFromTarget);
    c.field("agent", &GangsterWalk::agent);
    c.field("CanMoveToPlayer", &GangsterWalk::CanMoveToPlayer);
    c.field("TargetPosition", &GangsterWalk::TargetPosition);
    c.op("GotoNextPoint", &GangsterWalk::GotoNextPoint);
}

void GangsterWalk::onStart() {
    loopwalk::start(*this, agent, points, destPoint);
}

void GangsterWalk::onPhysicsStep() {
    // The flag only holds back the arrival check; the agent is not stopped here and keeps its
    // current destination.
    if (!CanMoveToPlayer) loopwalk::step(agent.get(), points, destPoint);
}

void GangsterWalk::GotoNextPoint() {
    loopwalk::goToNextPoint(agent.get(), points, destPoint);
}
