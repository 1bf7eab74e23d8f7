/*
 * Gives the riders small helpers that work through handles. An empty handle makes a call do
 * nothing, with a log entry where the rider's exit or placement depends on it. No state is kept
 * here.
 */
#include "vehicles/HoverRiding.h"

#include "level/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/HoverCraft.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace hover {

void show(const ObjectRef& object, bool on) {
    if (fc::GameObject* o = object.get()) o->setActive(on);
}

// Only the scale changes, so hidden controls stay active objects.
void showControls(const ObjectRef& controls, bool shown) {
    if (fc::GameObject* o = controls.get())
        o->transform().setLocalScale(fc::Vec3(shown ? 1.0f : 0.0f));
}

bool stepToward(fc::Transform& rider, const fc::Vec3& target, float dt) {
    const fc::Vec3 p = rider.position();
    if (glm::length(target - p) < kArrival) {
        rider.setPosition(target);
        return true;
    }
    // The gap shrinks by a share, not a fixed length: at 60 frames a second each step closes a
    // tenth, so 2 units fall below kArrival after 51 steps. A dt over 1/6 s lands on the target,
    // but true comes only from the next call.
    rider.setPosition(glm::mix(p, target, std::min(1.0f, dt * kStepRate)));
    return false;
}

void snapTo(fc::Transform& rider, const ObjectRef& at, const fc::GameObject& who,
            const char* field) {
    fc::GameObject* o = at.get();
    if (!o) {
        fc::logError(who.name + ": " + field + " is missing; the rider stays where it is");
        return;
    }
    rider.setPositionAndRotation(o->transform().position(), o->transform().rotation());
}

void setKinematic(const fc::Handle<fc::Rigidbody>& body, bool on) {
    if (fc::Rigidbody* b = body.get()) b->isKinematic = on;
}

void setDriven(const fc::Handle<fc::Rigidbody>& body, bool on) {
    fc::Rigidbody* b = body.get();
    if (!b) return;
    if (auto* craft = b->gameObject().getComponentInChildren<fc::HoverCraft>()) {
        // Cleared on both hand-overs, so a button held at that moment doesn't carry into the next
        // ride.
        craft->ClearButtons();
        craft->canControl = on;
    }
}

void setBool(const fc::Handle<fc::Animator>& animator, std::string_view name, bool on) {
    if (fc::Animator* a = animator.get()) a->setBool(name, on);
}

LevelManager* level(const fc::GameObject& who) {
    LevelManager* lm = LevelManager::Instance();
    if (!lm) fc::logError(who.name + ": no LevelManager to bring the hero back");
    return lm;
}

} // namespace hover
