/*
 * Carries the craft on four corner springs, then edits its velocity for slip, thrust and turning.
 * The springs must run first in a physics step, because they count the grounded corners that
 * decide whether slip, thrust and parking brakes act at all. Velocities are read once, changed
 * locally and written back together at the end. The frame update touches only the engine sound.
 */
#include "platform/kits/HoverCraft.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/HoldButton.h"

#include <algorithm>

namespace fc {

void HoverCraft::describe(ClassBuilder<HoverCraft>& c) {
    using T = HoverCraft;
    c.field("halfSize", &T::halfSize);
    c.field("hoverHeight", &T::hoverHeight);
    c.field("springRate", &T::springRate);
    c.field("springDamping", &T::springDamping);
    c.field("thrust", &T::thrust);
    c.field("reverseThrust", &T::reverseThrust);
    c.field("maxSpeed", &T::maxSpeed);
    c.field("turnRate", &T::turnRate);
    c.field("grip", &T::grip);
    c.field("canControl", &T::canControl);
    c.field("throttleInput", &T::throttleInput);
    c.field("turnInput", &T::turnInput);
    c.field("throttleAxis", &T::throttleAxis);
    c.field("turnAxis", &T::turnAxis);
    c.field("accelerateButton", &T::accelerateButton);
    c.field("reverseButton", &T::reverseButton);
    c.field("leftButton", &T::leftButton);
    c.field("rightButton", &T::rightButton);
    c.field("engineSound", &T::engineSound);
    c.op("ClearButtons", &T::ClearButtons);
}

void HoverCraft::onStart() {
    body();
}

Rigidbody* HoverCraft::body() {
    // Searched again until a body is found on this object or a parent, then cached.
    if (!body_)
        if (auto* b = gameObject().getComponentInParent<Rigidbody>())
            body_ = b->handleAs<Rigidbody>();
    return body_.get();
}

float HoverCraft::sum(const std::string& axis, const std::string& plus, const std::string& minus,
                      float code) const {
    const Input& in = engine().input();
    // Sources are added before the clamp: a full axis with the minus button held gives 0, and an
    // axis at 0.6 with the plus button held gives 1.
    float v = code + (axis.empty() ? 0.0f : in.axis(axis));
    if (!plus.empty() && in.held(plus)) v += 1;
    if (!minus.empty() && in.held(minus)) v -= 1;
    return std::clamp(v, -1.0f, 1.0f);
}

float HoverCraft::Throttle() const {
    return sum(throttleAxis, accelerateButton, reverseButton, throttleInput);
}

float HoverCraft::Turn() const {
    return sum(turnAxis, rightButton, leftButton, turnInput);
}

float HoverCraft::EnginePitch() const {
    // Reads the cached handle without searching, so the pitch is 1 until body() has found the
    // rigid body.
    const Rigidbody* b = body_.get();
    if (!b || maxSpeed <= 0) return 1;
    return 1 + std::min(1.0f, b->speed() / maxSpeed);
}

void HoverCraft::ClearButtons() {
    Input& in = engine().input();
    // Releases the names only under the hold buttons' own input source.
    for (const std::string* b : {&accelerateButton, &reverseButton, &leftButton, &rightButton})
        if (!b->empty()) in.release(*b, HoldButton::kInputSource);
    throttleInput = 0;
    turnInput = 0;
}

void HoverCraft::onFrame() {
    AudioSource* s = engineSound.get();
    if (!s) return;
    if (canControl && !s->isPlaying()) s->play();
    if (!canControl && s->isPlaying()) s->stop();
    s->pitch = EnginePitch();
}

void HoverCraft::onPhysicsStep() {
    Rigidbody* b = body();
    if (!b || b->isKinematic) return;
    const float dt = time().deltaTime;
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    const Transform& t = gameObject().transform();
    const Vec3 down = -t.up();
    const float mass = b->mass;
    grounded_ = 0;
    for (const Vec2 sign : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
        const Vec3 corner = t.transformPoint({sign.x * halfSize.x, 0, sign.y * halfSize.y});
        // Cast from above the corner: the craft's origin sits at ground level at rest.
        RaycastHit hit;
        // The ray starts hoverHeight above the corner and is three times that long, so it finds
        // ground up to two hoverHeights below the corner, and also ground the corner has sunk
        // into.
        if (!physics.raycastIgnoring(*b, corner - down * hoverHeight, down, hit, hoverHeight * 3,
                                     kAllLayers, QueryTriggers::Ignore))
            continue;
        ++grounded_;
        // Taking the start offset back out gives the corner's height: with hoverHeight 1, a hit at
        // 1.7 means 0.7 m up and a press of 0.3. Beyond hoverHeight the press is negative.
        const float press = hoverHeight - (hit.distance - hoverHeight);
        const float climb = glm::dot(b->GetPointVelocity(corner), -down);
        // Damping works against the corner's upward speed, and the floor at 0 means a spring can
        // push but never pull the craft down.
        const float lift = std::max(0.0f, springRate * press - springDamping * climb);
        // Each corner carries a quarter of the mass, so four equal lifts of 9.81 balance the
        // weight. Applying the force at the corner is what levels the craft.
        b->AddForceAtPosition(-down * (mass * lift * 0.25f), corner);
    }
    Vec3 forward = t.forward(), right = t.right();
    // Flattened so that thrust and slip removal stay horizontal when the craft is tilted by a
    // slope.
    forward.y = right.y = 0;
    forward = normalizedOrZero(forward);
    right = normalizedOrZero(right);
    Vec3 v = b->velocity();
    // Slip is eased out over ground only: in the air it keeps its course.
    if (grounded_ > 0) v -= right * (glm::dot(v, right) * std::min(1.0f, grip * dt));
    Vec3 w = b->angularVelocity();
    if (canControl) {
        const float throttle = Throttle();
        const float along = glm::dot(v, forward);
        const float accel = throttle >= 0 ? thrust : reverseThrust;
        // Thrust needs at least one corner over ground and stops once the speed along the heading
        // reaches maxSpeed in either direction.
        if (grounded_ > 0 && std::abs(along) < maxSpeed) v += forward * (throttle * accel * dt);
        // The yaw rate is set outright, in the air too, while the pitch and roll rates are left to
        // the springs.
        w.y = Turn() * turnRate;
    } else if (grounded_ > 0) {
        // A craft nobody drives settles where it is.
        v -= Vec3(v.x, 0, v.z) * std::min(1.0f, grip * dt);
        // With grip 3 and a 0.02 s step, 94% of the yaw rate is kept each step; the floor stops a
        // long step from reversing it.
        w.y *= std::max(0.0f, 1 - grip * dt);
    }
    b->setVelocity(v);
    b->setAngularVelocity(w);
}

} // namespace fc
