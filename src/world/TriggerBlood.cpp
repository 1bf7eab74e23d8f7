/*
 * Passes a player's entry on to the cut-scene body that can die, and logs an error naming both
 * objects when there is none; bodies with other tags are ignored.
 */
#include "world/TriggerBlood.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "world/CutSceneDeath.h"

void TriggerBlood::describe(fc::ClassBuilder<TriggerBlood>&) {}

void TriggerBlood::onTriggerEnter(fc::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (CutSceneDeath* body = other.gameObject().getComponentInParent<CutSceneDeath>())
        body->HeroDead();
    else
        fc::logError("TriggerBlood on \"" + gameObject().name + "\": \"" + other.gameObject().name +
                     "\" has no cut-scene body to play its death");
}
