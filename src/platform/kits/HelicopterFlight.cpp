/*
 * Turns stick and buttons into velocity changes and a directly set rotation on the rigid body.
 * Each physics step ramps the rotors, then reads input, probes the ground, offsets gravity and
 * steers; the frame update only turns the rotor objects and tunes the sound from the same
 * rotorSpeed. Yaw, pitch and roll are integrated here and written to the body, and are read back
 * only while the rotors stand still or the body is kinematic.
 */
#include "platform/kits/HelicopterFlight.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace fc {

void HelicopterFlight::describe(ClassBuilder<HelicopterFlight>& c) {
    using T = HelicopterFlight;
    c.field("engineOn", &T::engineOn);
    c.field("forwardAxis", &T::forwardAxis);
    c.field("turnAxis", &T::turnAxis);
    c.field("upButton", &T::upButton);
    c.field("downButton", &T::downButton);
    c.field("upPedal", &T::upPedal);
    c.field("downPedal", &T::downPedal);
    c.field("mainRotor", &T::mainRotor);
    c.field("tailRotor", &T::tailRotor);
    c.field("rotorSound", &T::rotorSound);
    c.field("climbSpeed", &T::climbSpeed);
    c.field("forwardSpeed", &T::forwardSpeed);
    c.field("turnRate", &T::turnRate);
    c.field("maxTilt", &T::maxTilt);
    c.field("response", &T::response);
    c.field("tiltRate", &T::tiltRate);
    c.field("spinUpRate", &T::spinUpRate);
    c.field("rotorRate", &T::rotorRate);
    c.field("skidDepth", &T::skidDepth);
    c.field("groundProbe", &T::groundProbe);
    c.field("groundMask", &T::groundMask);
    c.field("rotorSpeed", &T::rotorSpeed);
    c.field("landed", &T::landed);
}

Rigidbody* HelicopterFlight::body() const {
    return rb_.get();
}

void HelicopterFlight::onStart() {
    if (auto* b = gameObject().getComponent<Rigidbody>()) rb_ = b->handleAs<Rigidbody>();
    yaw_ = transform().eulerAngles().y;
}

void HelicopterFlight::readInput() {
    // Cleared before the engine check, so a stick held while the engine goes off leaves no input
    // behind.
    forwardInput = turnInput = liftInput = 0;
    if (!engineOn) return;
    const Input& in = engine().input();
    forwardInput = std::clamp(in.axis(forwardAxis), -1.0f, 1.0f);
    turnInput = std::clamp(in.axis(turnAxis), -1.0f, 1.0f);
    const bool up = in.held(upButton) || in.held(upPedal);
    const bool down = in.held(downButton) || in.held(downPedal);
    // Holding both directions cancels to 0.
    liftInput = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

bool HelicopterFlight::probeGround() const {
    const Rigidbody* b = body();
    const Vec3 from = transform().position();
    RaycastHit hit;
    auto& physics = engine().service<PhysicsWorld>();
    // With the defaults the ray is 1.5 + 0.6 = 2.1 m long, measured from the origin and not from
    // the skids.
    const float reach = skidDepth + groundProbe;
    // The ray starts at the craft's own origin, so its body is left out; otherwise its own
    // colliders could count as ground.
    return b ? physics.raycastIgnoring(*b, from, -kUp, hit, reach,
                                       static_cast<uint32_t>(groundMask), QueryTriggers::Ignore)
             : physics.raycast(from, -kUp, hit, reach, static_cast<uint32_t>(groundMask),
                               QueryTriggers::Ignore);
}

void HelicopterFlight::onPhysicsStep() {
    const float dt = time().deltaTime;
    const float target = engineOn ? 1.0f : 0.0f;
    // A linear ramp: at 0.7 per second a stopped rotor needs about 1.36 s to pass the 0.95 that
    // flight requires.
    rotorSpeed += std::clamp(target - rotorSpeed, -spinUpRate * dt, spinUpRate * dt);
    Rigidbody* b = body();
    if (!b || b->isKinematic || rotorSpeed <= 0.01f) {
        // At rest the flight takes up the pose the body has, so a restart does not snap.
        const Vec3 e = transform().eulerAngles();
        yaw_ = e.y;
        // Pitch and roll are kept as signed angles, 350 degrees as -10, so easing back to level
        // takes the short way round.
        pitch_ = deltaAngle(0, e.x);
        roll_ = deltaAngle(0, e.z);
        return;
    }
    readInput();
    landed = probeGround();
    // The rotors carry the weight in proportion to their speed.
    b->AddForce(-engine().service<PhysicsWorld>().gravity() * rotorSpeed, ForceMode::Acceleration);
    // On the ground only a climb input starts flight, so the forward stick alone cannot drag the
    // craft along on its skids.
    const bool flying = rotorSpeed > 0.95f && (!landed || liftInput > 0);
    Vec3 fwd = transform().forward();
    // The heading is flattened so that a nose-down tilt does not steer the craft into the ground;
    // height belongs to liftInput alone.
    fwd.y = 0;
    fwd = normalizedOrZero(fwd);
    Vec3 want = flying ? fwd * (forwardInput * forwardSpeed) : Vec3(0);
    // Landed with no climb: press gently onto the skids so it sits still.
    want.y = flying ? liftInput * climbSpeed : (landed ? -1.0f : 0.0f);
    const Vec3 v = b->velocity();
    // Closes a share of the velocity gap each step: with response 1.6 and a 0.02 s step that is
    // 3.2%, so full stick from rest adds about 0.77 m/s. The cap at 1 keeps a long step from
    // overshooting.
    b->AddForce((want - v) * std::min(1.0f, response * dt), ForceMode::VelocityChange);
    // Heading, nose and bank follow the stick in the air and level out on the ground.
    if (flying) yaw_ += turnInput * turnRate * dt;
    const float k = std::min(1.0f, tiltRate * dt);
    pitch_ += ((flying ? forwardInput * maxTilt : 0.0f) - pitch_) * k;
    // Bank is opposite in sign to the turn input and peaks at half of maxTilt, 8 degrees by
    // default.
    roll_ += ((flying ? -turnInput * maxTilt * 0.5f : 0.0f) - roll_) * k;
    // The attitude comes only from the three stored angles, so spin picked up from contacts is
    // dropped before the rotation is set.
    b->setAngularVelocity(Vec3(0));
    b->MoveRotation(fromEuler({pitch_, yaw_, roll_}));
}

void HelicopterFlight::onFrame() {
    const float dt = time().deltaTime;
    const float spin = rotorSpeed * rotorRate * dt;
    if (GameObject* r = mainRotor.get()) r->transform().rotate(Vec3(0, spin, 0));
    if (GameObject* r = tailRotor.get()) r->transform().rotate(Vec3(spin * 1.5f, 0, 0));
    if (AudioSource* s = rotorSound.get()) {
        if (rotorSpeed > 0.01f && !s->isPlaying()) s->play();
        if (rotorSpeed <= 0.01f && s->isPlaying()) s->stop();
        const Rigidbody* b = body();
        const float speed = b ? b->speed() : 0.0f;
        // Runs from 0.5 with the rotors stopped to 1.3 at full rotor and forward speed. The inner
        // max avoids dividing by a zero forwardSpeed.
        s->pitch =
            0.5f + 0.5f * rotorSpeed + 0.3f * std::min(1.0f, speed / std::max(1.0f, forwardSpeed));
        // Full volume is reached early, at a rotor speed of about 0.83.
        s->volume = std::min(1.0f, rotorSpeed * 1.2f);
    }
}

} // namespace fc
