/*
 * Puts a turn built from the three speeds in front of the object's rotation on every frame.
 */
#include "display/rotate.h"

#include "platform/core/Transform.h"

void rotate::describe(fc::ClassBuilder<rotate>& c) {
    c.field("XSpeed", &rotate::XSpeed);
    c.field("YSpeed", &rotate::YSpeed);
    c.field("ZSpeed", &rotate::ZSpeed);
}

void rotate::onFrame() {
    const fc::Vec3 speeds{XSpeed, YSpeed, ZSpeed};
    // Speeds can change while running, so they are compared with those the turn was made from. The
    // initial zeros match the initial identity turn.
    if (speeds != turnOf_) turnOf_ = speeds, turn_ = fc::fromEuler(speeds);
    fc::Transform& t = transform();
    t.setRotation(turn_ * t.rotation());
}
