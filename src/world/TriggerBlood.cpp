#include "world/TriggerBlood.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "world/WorldCalls.h"

void TriggerBlood::describe(fc::ClassBuilder<TriggerBlood>&) {}

void TriggerBlood::onTriggerEnter(fc::Collider& other) {
    if (other.gameObject().compareTag("Player")) sendUpParents(other.gameObject(), "HeroDead");
}
