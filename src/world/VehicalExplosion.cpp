/*
 * Gathers handles to the child bodies at start, then pushes them once the delayed blast comes.
 */
#include "world/VehicalExplosion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void VehicalExplosion::describe(fc::ClassBuilder<VehicalExplosion>& c) {
    c.field("allTyres", &VehicalExplosion::allTyres);
    c.op("Blast", &VehicalExplosion::Blast);
}

void VehicalExplosion::onStart() {
    // Entries already in the field are dropped, so a body is not listed twice.
    allTyres.clear();
    for (fc::Rigidbody* body : gameObject().getComponentsInChildren<fc::Rigidbody>(true))
        allTyres.push_back(body->handleAs<fc::Rigidbody>());
    invoke("Blast", kBlastDelay);
}

void VehicalExplosion::Blast() {
    const fc::Vec3 at = transform().position();
    // A body gone by the time of the blast gives null and is skipped.
    for (const auto& h : allTyres)
        if (fc::Rigidbody* body = h.get()) body->AddExplosionForce(kBlastForce, at, kBlastRadius);
}
