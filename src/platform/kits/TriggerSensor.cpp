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

void TriggerSensor::Pulse() {
    detected_.clear();
    if (detectLayers == 0) return;
    Transform& self = transform();
    const Vec3 middle = self.transformPoint(center);
    const auto colliders = engine().service<PhysicsWorld>().overlapBox(
        middle, glm::abs(size) * 0.5f, self.rotation(), static_cast<uint32_t>(detectLayers),
        QueryTriggers::Ignore);
    for (Collider* c : colliders) {
        Rigidbody* body = c->attachedRigidbody();
        GameObject& o = body ? body->gameObject() : c->gameObject();
        if (&o == &gameObject() || o.transform().isChildOf(self)) continue;
        if (std::none_of(detected_.begin(), detected_.end(),
                         [&](const Handle<GameObject>& h) { return h.get() == &o; }))
            detected_.push_back(o.handle());
    }
}

void TriggerSensor::onPhysicsStep() {
    if (pulseEachStep) Pulse();
}

void TriggerSensor::onDisable() {
    detected_.clear();
}

} // namespace fc
