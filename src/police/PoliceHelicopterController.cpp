/*
 * Steers a helicopter every frame towards an object held by handle. onStart fills that handle by
 * tag if it is unset, and onFrame idles while it does not resolve.
 */
#include "police/PoliceHelicopterController.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void PoliceHelicopterController::describe(fc::ClassBuilder<PoliceHelicopterController>& c) {
    c.field("MinDistance", &PoliceHelicopterController::MinDistance);
    c.field("MaxDistance", &PoliceHelicopterController::MaxDistance);
    c.field("Speed", &PoliceHelicopterController::Speed);
    c.field("Player", &PoliceHelicopterController::Player);
}

void PoliceHelicopterController::onStart() {
    if (!Player)
        if (fc::GameObject* p = engine().findWithTag("Player")) Player = p->handle();
}

void PoliceHelicopterController::onFrame() {
    const fc::GameObject* player = Player.get();
    if (!player) return;
    fc::Transform& t = transform();
    const fc::Vec3 here = t.position();
    const fc::Vec3 target = player->transform().position();
    // Normalizing a near-zero vector has no usable direction, so the old rotation stays.
    if (glm::length(target - here) > 1e-3f)
        t.setRotation(fc::lookRotation(glm::normalize(target - here)));
    // Height counts here: 30 up and 20 across is about 36, so it still closes in.
    if (glm::distance(here, target) < MinDistance) return;
    const fc::Vec3 above{target.x, here.y, target.z};
    const fc::Vec3 to = above - here;
    const float step = Speed * time().deltaTime;
    const float d = glm::length(to);
    // Snapping on the last step prevents overshoot and a division by zero.
    t.setPosition(d <= step || d <= 0 ? above : here + to * (step / d));
}
