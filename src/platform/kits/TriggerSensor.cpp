/*
 * Lists the objects inside an oriented box by asking the physics world for nearby colliders and
 * testing each collider's centre in the box's own space. Each pulse rebuilds the list from
 * nothing, either every physics step or when called. The list holds handles, so an object
 * destroyed between pulses can read as null, which the lookups allow for.
 */
#include "platform/kits/TriggerSensor.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace fc {

void TriggerSensor::describe(ClassBuilder<TriggerSensor>& c) {
    c.field("center", &TriggerSensor::center);
    c.field("size", &TriggerSensor::size);
    c.field("detectLayers", &TriggerSensor::detectLayers);
    c.field("pulseEachStep", &TriggerSensor::pulseEachStep);
    c.op("Pulse", &TriggerSensor::Pulse);
}

std::vector<GameObject*> TriggerSensor::DetectedObjects() const {
    std::vector<GameObject*> out;
    out.reserve(detected_.size());
    for (const auto& h : detected_)
        if (GameObject* o = h.get()) out.push_back(o);
    return out;
}

bool TriggerSensor::IsDetected(const GameObject& object) const {
    return std::any_of(detected_.begin(), detected_.end(),
                       [&](const Handle<GameObject>& h) { return h.get() == &object; });
}

// The broadphase gives the colliders whose bounds touch the box's bounds; a collider counts
// when its centre lies inside the (oriented) box. Cheap enough to run every step.
void TriggerSensor::Pulse() {
    detected_.clear();
    // With no layers chosen the list ends up empty without a query.
    if (detectLayers == 0) return;
    Transform& self = transform();
    const Vec3 half = glm::abs(size) * 0.5f;
    const Quat rot = self.rotation();
    const Vec3 middle = self.transformPoint(center);
    // Half extents of the upright box around the turned one. With half sizes of 15 and a 45 degree
    // turn about y, x and z each reach about 21.2.
    const Vec3 reach = glm::abs(rot * Vec3(half.x, 0, 0)) + glm::abs(rot * Vec3(0, half.y, 0)) +
                       glm::abs(rot * Vec3(0, 0, half.z));
    const Quat toBox = glm::inverse(rot);
    const auto colliders = engine().service<PhysicsWorld>().overlapBounds(
        middle - reach, middle + reach, static_cast<uint32_t>(detectLayers), QueryTriggers::Ignore);
    for (Collider* c : colliders) {
        // Undoing the rotation lets the test compare each axis with its half size. A centre
        // exactly on a face counts; a large collider reaching in from outside does not.
        const Vec3 local = toBox * (c->transform().transformPoint(c->center) - middle);
        if (glm::any(glm::greaterThan(glm::abs(local), half))) continue;
        Rigidbody* body = c->attachedRigidbody();
        GameObject& o = body ? body->gameObject() : c->gameObject();
        if (&o == &gameObject() || o.transform().isChildOf(self)) continue;
        // A body with several colliders inside is listed once, at the place of its first.
        if (std::none_of(detected_.begin(), detected_.end(),
                         [&](const Handle<GameObject>& h) { return h.get() == &o; }))
            detected_.push_back(o.handle());
    }
}

void TriggerSensor::onPhysicsStep() {
    if (pulseEachStep) Pulse();
}

// A disabled sensor reports nothing instead of its last findings.
void TriggerSensor::onDisable() {
    detected_.clear();
}

} // namespace fc
