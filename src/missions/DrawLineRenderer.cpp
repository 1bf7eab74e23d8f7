/*
 * Keeps a line drawn along the walkable route from a character to a target. ShowPath sets both
 * ends and raises doCreatePath, after which each physics step replans through UpdateRoute until
 * HidePath lowers the flag. SetDestination changes only the target, taking it from objsToFollows.
 */
#include "missions/DrawLineRenderer.h"

#include "level/LevelSetupHelpers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/LineRenderer.h"

#include <string>

void DrawLineRenderer::describe(fc::ClassBuilder<DrawLineRenderer>& c) {
    c.field("agent", &DrawLineRenderer::agent);
    c.field("line", &DrawLineRenderer::line);
    c.field("doCreatePath", &DrawLineRenderer::doCreatePath);
    c.field("Difference", &DrawLineRenderer::Difference);
    c.field("DestinationPos", &DrawLineRenderer::DestinationPos);
    c.field("destination", &DrawLineRenderer::destination);
    c.field("characterObj", &DrawLineRenderer::characterObj);
    c.field("objsToFollows", &DrawLineRenderer::objsToFollows);
    c.field("targetIndex", &DrawLineRenderer::targetIndex);
    c.op("HidePath", &DrawLineRenderer::HidePath);
    c.op("SetDestination", &DrawLineRenderer::SetDestination);
}

// A null object becomes an empty handle, which makes onPhysicsStep wait instead of planning.
static fc::Handle<fc::GameObject> refTo(fc::GameObject* o) {
    return o ? o->handle() : fc::Handle<fc::GameObject>();
}

void DrawLineRenderer::ShowPath(fc::GameObject* hero, fc::GameObject* target) {
    if (fc::LineRenderer* l = line.get()) l->setEnabled(true);
    // The scene keeps the planning agent switched off until a route is asked for; it joins
    // the mesh where the route starts, so it never waits off the mesh.
    if (fc::NavMeshAgent* a = agent.get(); a && hero && !a->gameObject().activeSelf()) {
        const fc::Transform& t = hero->transform();
        a->transform().setPosition(t.position() + t.forward() * kAhead);
        a->gameObject().setActive(true);
    }
    characterObj = refTo(hero);
    destination = refTo(target);
    doCreatePath = true;
}

void DrawLineRenderer::HidePath() {
    // Both ends stay stored; only the planning and the line are turned off.
    doCreatePath = false;
    if (fc::LineRenderer* l = line.get()) l->setEnabled(false);
}

void DrawLineRenderer::SetDestination() {
    fc::GameObject* next = levelsetup::at(objsToFollows, targetIndex);
    if (!next)
        fc::logError(gameObject().name + ": DrawLineRenderer.objsToFollows[" +
                     std::to_string(targetIndex) + "] is missing; no destination");
    // A missing entry empties the destination, so replanning pauses and the line keeps its last
    // corners.
    destination = refTo(next);
}

void DrawLineRenderer::onPhysicsStep() {
    if (!doCreatePath || !characterObj || !destination) return;
    UpdateRoute();
}

void DrawLineRenderer::UpdateRoute() {
    fc::NavMeshAgent* a = agent.get();
    fc::LineRenderer* l = line.get();
    const fc::GameObject* from = characterObj.get();
    if (!a || !l || !from) return;
    // When the target is gone, a direct call still plans to the last known position.
    if (const fc::GameObject* to = destination.get()) DestinationPos = to->transform().position();
    const fc::Transform& t = from->transform();
    // The agent plans at once, so the corners are read in the same step.
    if (!a->Warp(t.position() + t.forward() * kAhead)) return;
    a->SetDestination(DestinationPos);
    std::vector<fc::Vec3> corners = a->corners();
    // With the default Difference of 1, a corner at 0.2 or exactly 1.5 goes to 1, while one at 1.6
    // stays.
    for (fc::Vec3& p : corners)
        if (p.y <= kLowCorner) p.y = Difference;
    l->positions = std::move(corners);
    // The corners are already taken, so the agent can be stopped; it is there to plan, not to
    // walk.
    a->Stop();
}
