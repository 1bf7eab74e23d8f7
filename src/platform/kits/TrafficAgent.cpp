/*
 * Keeps an object listed with the traffic system while it is enabled and answers how fast it
 * moves. Enabling first looks up the parts beside it and then registers; disabling takes it off
 * the list. The velocity comes from whichever of those parts is driving the object at the moment.
 */
#include "platform/kits/TrafficAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/physics/Rigidbody.h"

namespace fc {

void TrafficAgent::describe(ClassBuilder<TrafficAgent>& c) {
    c.field("kind", &TrafficAgent::kind);
}

void TrafficAgent::onCreate() {
    findParts();
}

void TrafficAgent::findParts() {
    if (kind == "person") {
        kind_ = TrafficKind::Person;
    } else {
        if (kind != "car")
            logError("TrafficAgent on \"" + gameObject().name + "\": unknown kind \"" + kind +
                     "\", taken as a car");
        kind_ = TrafficKind::Car;
    }
    // A part that is not found leaves its handle as it was.
    if (auto* a = gameObject().getComponent<TrafficCarAI>()) ai_ = a->handleAs<TrafficCarAI>();
    if (auto* w = gameObject().getComponent<TrafficWalker>())
        walker_ = w->handleAs<TrafficWalker>();
    if (auto* b = gameObject().getComponent<Rigidbody>()) body_ = b->handleAs<Rigidbody>();
}

void TrafficAgent::onEnable() {
    if (!attached() || registered_) return;
    // Runs before add() so that the kind and parts are settled when the system receives the agent.
    findParts();
    engine().service<TrafficSystem>().add(*this);
    registered_ = true;
}

void TrafficAgent::onDisable() {
    if (!registered_) return;
    // The system may already be gone here, so it is looked up with a null check.
    if (auto* s = engine().findService<TrafficSystem>()) s->remove(*this);
    registered_ = false;
}

Vec3 TrafficAgent::velocity() const {
    if (kind_ == TrafficKind::Person)
        if (TrafficWalker* w = walker_.get(); w && w->isActiveAndEnabled()) return w->velocity();
    // Also the fallback for a person whose walker is missing or off; a kinematic body counts as
    // standing still.
    if (Rigidbody* b = body_.get(); b && b->isActiveAndEnabled() && !b->isKinematic)
        return b->velocity();
    return Vec3(0);
}

} // namespace fc
