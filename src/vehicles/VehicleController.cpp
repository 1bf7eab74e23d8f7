/*
 * Drives an armoured vehicle while `controlVehicle` is on, a switch that UserControl and
 * DisableUserControl flip together with the engine sound and the weapons. The physics step places
 * the wheel meshes, steers and then samples the input axes. The frame step works out the speed,
 * uses the sampled throttle to set motor or brake torque, and tunes the engine's pitch to the
 * speed.
 */
#include "vehicles/VehicleController.h"

#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicles/GunsController.h"
#include "vehicles/RocketFire.h"
#include "vehicles/TurretController.h"
#include "vehicles/VehiclesAntiStuckSystem.h"

void wheel::describe(fc::RecordBuilder<wheel>& r) {
    r.field("wheelC", &wheel::wheelC);
    r.field("wheelT", &wheel::wheelT);
    r.field("motorTorque", &wheel::motorTorque);
    r.field("steering", &wheel::steering);
    r.field("steeringAngle", &wheel::steeringAngle);
    r.field("antiStuck", &wheel::antiStuck);
}

// The body handle is not registered; onStart finds it on this object or a parent.
void VehicleController::describe(fc::ClassBuilder<VehicleController>& c) {
    using T = VehicleController;
    c.field("controlVehicle", &T::controlVehicle);
    c.field("centerOfMass", &T::centerOfMass);
    c.field("wheels", &T::wheels);
    c.field("maxBrakeTorque", &T::maxBrakeTorque);
    c.field("motorForce", &T::motorForce);
    c.field("topSpeed", &T::topSpeed);
    c.field("currentSpeed", &T::currentSpeed);
    c.field("m_horizontalInput", &T::m_horizontalInput);
    c.field("m_verticalInput", &T::m_verticalInput);
    c.field("aSource", &T::aSource);
    c.op("UserControl", &T::UserControl);
    c.op("DisableUserControl", &T::DisableUserControl);
}

void VehicleController::onStart() {
    if (auto* b = gameObject().getComponentInParent<fc::Rigidbody>()) {
        rb_ = b->handleAs<fc::Rigidbody>();
        b->setCenterOfMass(centerOfMass);
    }
    // An audio source or anti-stuck link that is already set is kept; only empty ones are filled
    // in here.
    if (!aSource)
        if (auto* s = gameObject().getComponent<fc::AudioSource>())
            aSource = s->handleAs<fc::AudioSource>();
    for (wheel& w : wheels)
        if (!w.antiStuck && w.wheelC)
            if (auto* a = w.wheelC->gameObject().getComponent<VehiclesAntiStuckSystem>())
                w.antiStuck = a->handleAs<VehiclesAntiStuckSystem>();
}

// The vehicle's guns, turret and rocket pod follow its controls; the HUD counts the gun's shells.
void VehicleController::armWeapons(bool on) {
    auto* g = gameObject().getComponentInChildren<GunsController>(true);
    if (g) g->gunsActive = on;
    // The shell count is pushed to the HUD only when arming, so that it shows this vehicle's gun
    // from the start.
    if (g && on)
        if (GamePlayUI* ui = GamePlayUI::Instance())
            if (HUDManager* hud = ui->hudManager.get()) hud->ChangeBulletValue(g->currentBullets);
    // One gun controller and one turret are switched, but every rocket pod found under the
    // vehicle.
    if (auto* t = gameObject().getComponentInChildren<TurretController>(true)) t->turretActive = on;
    for (auto* r : gameObject().getComponentsInChildren<RocketFire>(true))
        r->setEnabled(on);
}

void VehicleController::UserControl() {
    if (fc::AudioSource* s = aSource.get()) s->play();
    armWeapons(true);
    controlVehicle = true;
}

void VehicleController::DisableUserControl() {
    if (fc::AudioSource* s = aSource.get()) s->stop();
    armWeapons(false);
    controlVehicle = false;
}

// Rises from 1 at rest to 2 at top speed: 75 of 150 km/h gives 1.5. It is not capped, so rolling
// faster than top speed raises it further.
float VehicleController::EnginePitch() const {
    return topSpeed > 0 ? 1 + currentSpeed / topSpeed : 1.0f;
}

void VehicleController::onPhysicsStep() {
    for (wheel& w : wheels) {
        fc::WheelCollider* c = w.wheelC.get();
        if (!c) continue;
        // Done before the control check, so the wheel meshes still follow their colliders when
        // nobody drives.
        if (fc::GameObject* m = w.wheelT.get()) {
            fc::Vec3 p;
            fc::Quat q;
            c->GetWorldPose(p, q);
            m->transform().setPositionAndRotation(p, q);
        }
        if (!controlVehicle) continue;
        // Uses the input sampled at the end of the previous step, as the axes are read after this
        // loop. Full input with the default steering angle gives 20 degrees.
        if (w.steering) c->steerAngle = m_horizontalInput * w.steeringAngle;
    }
    if (!controlVehicle) return;
    const fc::Input& in = engine().input();
    m_horizontalInput = in.axis("MoveHorizontal");
    m_verticalInput = in.axis("MoveVertical");
}

void VehicleController::onFrame() {
    if (!controlVehicle) return;
    const fc::Rigidbody* b = rb_.get();
    // Converts metres per second to km/h, the unit of `topSpeed`: 20 m/s becomes 72.
    currentSpeed = b ? b->speed() * 3.6f : 0.0f;
    const bool braking = engine().input().held("CarBrake");
    for (wheel& w : wheels) {
        fc::WheelCollider* c = w.wheelC.get();
        if (!c) continue;
        // Each branch writes both torques, so neither the motor nor the brake keeps a value from
        // the other state.
        if (braking) {
            c->motorTorque = 0;
            c->brakeTorque = maxBrakeTorque;
        } else {
            c->brakeTorque = 0;
            // At or above top speed the motor force drops to 0 in both directions; the vehicle
            // then coasts, as nothing here clamps its velocity.
            c->motorTorque = currentSpeed < topSpeed ? motorForce * m_verticalInput : 0.0f;
        }
    }
    if (fc::AudioSource* s = aSource.get()) s->pitch = EnginePitch();
}
