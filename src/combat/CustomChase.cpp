/*
 * While `start` is set and the target resolves, sends the navigation agent to the target's current
 * position each frame and turns the object towards it.
 */
#include "combat/CustomChase.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

void CustomChase::describe(fc::ClassBuilder<CustomChase>& c) {
    c.field("navMeshAgent", &CustomChase::navMeshAgent);
    c.field("target", &CustomChase::target);
    c.field("start", &CustomChase::start);
}

void CustomChase::onFrame() {
    const fc::GameObject* t = target.get();
    if (!start || !t) return;
    const fc::Vec3 goal = t->transform().position();
    if (fc::NavMeshAgent* agent = navMeshAgent.get(); agent && agent->isActiveAndEnabled())
        agent->SetDestination(goal);
    const fc::Vec3 to = goal - transform().position();
    // Standing on the target leaves no direction to look along, so the old rotation stays.
    if (glm::length(to) > 1e-4f) transform().setRotation(fc::lookRotation(to));
}
