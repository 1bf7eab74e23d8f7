/*
 * Advances the crank angle each frame from the rear wheel's rpm and writes it to the crank's local
 * rotation. It reads the throttle and braking state that BicycleRider sets in its physics step.
 */
#include "platform/kits/BicyclePedals.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/BicycleRider.h"
#include "platform/physics/WheelCollider.h"

#include <cmath>

namespace fc {

void BicyclePedals::describe(ClassBuilder<BicyclePedals>& c) {
    using T = BicyclePedals;
    c.field("rider", &T::rider);
    c.field("crank", &T::crank);
    c.field("rearWheel", &T::rearWheel);
    c.field("gear", &T::gear);
    c.field("crankAngle", &T::crankAngle);
}

void BicyclePedals::onFrame() {
    const BicycleRider* r = rider.get();
    const WheelCollider* w = rearWheel.get();
    // Returning early leaves crankAngle untouched, so pedalling resumes from where the crank
    // stopped.
    if (!r || !w || !r->isActiveAndEnabled() || r->braking || r->throttle <= 0) return;
    // rpm to degrees a second: × 360 / 60.
    crankAngle = std::fmod(crankAngle + w->rpm() * 6 * gear * time().deltaTime, 360.0f);
    // At 60 rpm and gear 0.5 the crank turns 180 degrees a second, or 3.6 in a 0.02 s frame.
    // Without a crank object the angle still advances.
    if (GameObject* c = crank.get()) {
        Vec3 e = c->transform().localEulerAngles();
        e.x = crankAngle;
        c->transform().setLocalEulerAngles(e);
    }
}

} // namespace fc
