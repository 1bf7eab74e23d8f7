/*
 * Turns throttle, steering and brake inputs into torques and angles on the wheel colliders.
 * onStart finds the Rigidbody and, if the wheel list is empty, fills it; after that onPhysicsStep
 * measures the speed first, because the choice between driving, braking and reversing rests on it.
 * Every write to the colliders goes through applyToWheels. onFrame only reads the results, for the
 * wheel models and the engine sound.
 */
#include "platform/kits/CarController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {
constexpr float kKmhPerMs = 3.6f;
// Below this forward speed (km/h) a backwards throttle reverses instead of braking.
constexpr float kReverseBelow = 2;
} // namespace

void CarWheel::describe(RecordBuilder<CarWheel>& r) {
    r.field("collider", &CarWheel::collider);
    r.field("model", &CarWheel::model);
    r.field("steer", &CarWheel::steer);
    r.field("drive", &CarWheel::drive);
}

void CarController::describe(ClassBuilder<CarController>& c) {
    c.field("wheels", &CarController::wheels);
    c.field("centerOfMass", &CarController::centerOfMass);
    c.field("maxMotorTorque", &CarController::maxMotorTorque);
    c.field("maxBrakeTorque", &CarController::maxBrakeTorque);
    c.field("maxSteerAngle", &CarController::maxSteerAngle);
    c.field("topSpeed", &CarController::topSpeed);
    c.field("reverseSpeed", &CarController::reverseSpeed);
    c.field("canControl", &CarController::canControl);
    c.field("engineOn", &CarController::engineOn);
    c.field("throttleInput", &CarController::throttleInput);
    c.field("steerInput", &CarController::steerInput);
    c.field("brakeInput", &CarController::brakeInput);
    c.field("currentSpeed", &CarController::currentSpeed);
    c.field("engineSound", &CarController::engineSound);
    c.op("EngineOn", &CarController::EngineOn);
    c.op("EngineOff", &CarController::EngineOff);
}

// Reversing raises the pitch too, as the speed's size is used: 60 km/h either way with a topSpeed
// of 120 gives 1.5. The early return avoids dividing by zero.
float CarController::EnginePitch() const {
    if (topSpeed <= 0) return 1;
    return 1 + std::min(std::abs(currentSpeed) / topSpeed, 1.0f);
}

void CarController::EngineOn() {
    engineOn = true;
    // The isPlaying check lets this be called repeatedly without starting the sound over.
    if (AudioSource* s = engineSound.get(); s && !s->isPlaying()) s->play();
}

void CarController::EngineOff() {
    engineOn = false;
    if (AudioSource* s = engineSound.get()) s->stop();
}

float CarController::forwardSpeed() const {
    const Rigidbody* rb = body_.get();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

void CarController::onStart() {
    if (Rigidbody* rb = gameObject().getComponentInParent<Rigidbody>()) {
        body_ = rb->handleAs<Rigidbody>();
        rb->setCenterOfMass(centerOfMass);
    } else
        logError("CarController on " + gameObject().name +
                 ": no Rigidbody on the car; it reads 0 km/h");
    // Wheels set up beforehand are kept as they are; collecting only fills an empty list.
    if (wheels.empty()) collectWheels();
    if (wheels.empty()) logError("CarController on " + gameObject().name + ": no WheelCollider");
}

void CarController::collectWheels() {
    const auto found = gameObject().getComponentsInChildren<WheelCollider>(true);
    // Needs its own pass, since whether a front wheel drives depends on all the others. A wheel at
    // exactly z = 0 does not steer but drives.
    bool anyRear = false;
    for (WheelCollider* w : found)
        anyRear |= transform().inverseTransformPoint(w->transform().position()).z < 0;
    for (WheelCollider* w : found) {
        const bool front = transform().inverseTransformPoint(w->transform().position()).z > 0;
        wheels.push_back({w->handleAs<WheelCollider>(), {}, front, !front || !anyRear});
    }
}

// No physics step follows to overwrite the last torques, so they are cleared here. The brakes are
// released as well, leaving the car free to roll.
void CarController::onDisable() {
    applyToWheels(0, 0, 0);
}

void CarController::applyToWheels(float motor, float brake, float steerAngle) {
    for (CarWheel& w : wheels) {
        WheelCollider* wc = w.collider.get();
        if (!wc) continue;
        wc->motorTorque = w.drive ? motor : 0;
        wc->brakeTorque = brake;
        // Wheels that do not steer keep whatever angle they have, whereas motor torque is written
        // as 0 to wheels that do not drive.
        if (w.steer) wc->steerAngle = steerAngle;
    }
}

void CarController::onPhysicsStep() {
    currentSpeed = forwardSpeed() * kKmhPerMs;
    if (!canControl) {
        applyToWheels(0, maxBrakeTorque, 0);
        return;
    }
    const float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
    float motor = 0;
    float brake = std::clamp(brakeInput, 0.0f, 1.0f) * maxBrakeTorque;
    if (throttle > 0 && currentSpeed < topSpeed) motor = throttle * maxMotorTorque;
    if (throttle < 0) {
        // Throttle -0.5 at 50 km/h brakes with 2000 of the default 4000 and gives no motor torque;
        // at 1 km/h it drives backwards with -600. The larger of pedal and brake input wins, so
        // the two never add up beyond maxBrakeTorque.
        if (currentSpeed > kReverseBelow)
            brake = std::max(brake, -throttle * maxBrakeTorque);
        else if (-currentSpeed < reverseSpeed)
            motor = throttle * maxMotorTorque;
    }
    // Comes after the braking choice, so with the engine off a backwards throttle still brakes a
    // car rolling forward.
    if (!engineOn) motor = 0;
    applyToWheels(motor, brake, std::clamp(steerInput, -1.0f, 1.0f) * maxSteerAngle);
}

void CarController::onFrame() {
    // Visual only: the models show where the physics put the wheels.
    for (CarWheel& w : wheels) {
        WheelCollider* wc = w.collider.get();
        GameObject* model = w.model.get();
        if (!wc || !model) continue;
        Vec3 p;
        Quat q;
        wc->GetWorldPose(p, q);
        model->transform().setPositionAndRotation(p, q);
    }
    if (AudioSource* s = engineSound.get()) s->pitch = EnginePitch();
}

} // namespace fc
