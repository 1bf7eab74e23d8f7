/*
 * Picks positions on the navigation mesh around a given centre by trial and error. FindPoint
 * repeats RandomPoint, which snaps a random guess to the mesh and filters it, with ValidatePoint
 * checking the police cars listed by PoliceWantedSystem.
 */
#include "police/RandomPoints.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshWorld.h"

void RandomPoints::describe(fc::ClassBuilder<RandomPoints>& c) {
    c.field("Inrange", &RandomPoints::Inrange);
    c.field("Outrange", &RandomPoints::Outrange);
    c.field("createNumberOfPoints", &RandomPoints::createNumberOfPoints);
    c.field("policeSystem", &RandomPoints::policeSystem);
    c.field("navigationLayer", &RandomPoints::navigationLayer);
}

bool RandomPoints::RandomPoint(const fc::Vec3& center, float range, fc::Vec3& result) {
    // The guess lies in a full sphere, so it varies in height too, and snapping may carry it
    // slightly beyond range.
    const fc::Vec3 guess = center + engine().random().insideUnitSphere() * range;
    const auto hit = engine().service<fc::NavMeshWorld>().SamplePosition(guess, kSampleDistance,
                                                                         navigationLayer);
    if (!hit) return false;
    // Written before the filters run, so result can hold a rejected point when this returns false.
    result = hit->position;
    return result.y < kMaxHeight && glm::distance(result, transform().position()) > Inrange &&
           ValidatePoint(result);
}

bool RandomPoints::ValidatePoint(const fc::Vec3& point) const {
    const PoliceWantedSystem* s = policeSystem.get();
    // Without a police system there are no cars to avoid, so the point passes.
    if (!s) return true;
    for (const auto& h : s->currentPoliceCars)
        if (const fc::GameObject* car = h.get())
            if (glm::distance(car->transform().position(), point) <= kCarClearance) return false;
    return true;
}

fc::Vec3 RandomPoints::FindPoint(const fc::Vec3& heroPos) {
    fc::Vec3 p{0};
    for (int i = 0; i < kMaxTries; ++i)
        if (RandomPoint(heroPos, Outrange, p)) return p;
    fc::logInfo("RandomPoints on " + gameObject().name + ": no point around the hero in " +
                std::to_string(kMaxTries) + " tries, using the hero's own");
    // This fallback skips the height, distance and car checks.
    const auto hit = engine().service<fc::NavMeshWorld>().SamplePosition(heroPos, kSampleDistance,
                                                                         navigationLayer);
    return hit ? hit->position : heroPos;
}
