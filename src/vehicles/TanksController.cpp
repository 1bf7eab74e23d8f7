/*
 * Turns the player's input into torque and brake on two rows of wheels, and makes meshes, track
 * textures and engine sound follow. The work is split between two clocks: the physics step poses
 * the wheels and reads the axes, and the frame reads the brake and runs Drive with the latest
 * axes. `controlVehicle`, switched by UserControl and DisableUserControl, gates both the input and
 * the driving, while the wheel poses are updated regardless.
 */
#include "vehicles/TanksController.h"

#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/GunsController.h"
#include "vehicles/TurretController.h"

#include <cmath>

void Track::describe(fc::RecordBuilder<Track>& r) {
    r.field("enable", &Track::enable);
    r.field("wheelsCollider", &Track::wheelsCollider);
    r.field("wheelsTransform", &Track::wheelsTransform);
    r.field("wheelsBones", &Track::wheelsBones);
}

void TanksController::describe(fc::ClassBuilder<TanksController>& c) {
    using T = TanksController;
    c.field("controlVehicle", &T::controlVehicle);
    c.field("centerOfMass", &T::centerOfMass);
    c.field("leftTrack", &T::leftTrack);
    c.field("rightTrack", &T::rightTrack);
    c.field("maxBrakeTorque", &T::maxBrakeTorque);
    c.field("motorForce", &T::motorForce);
    c.field("topSpeed", &T::topSpeed);
    c.field("currentSpeed", &T::currentSpeed);
    c.field("rightTracksMat", &T::rightTracksMat);
    c.field("leftTracksMat", &T::leftTracksMat);
    c.field("trackSpeed", &T::trackSpeed);
    c.field("m_horizontalInput", &T::m_horizontalInput);
    c.field("m_verticalInput", &T::m_verticalInput);
    c.field("leftTrackSpeed", &T::leftTrackSpeed);
    c.field("rightTrackSpeed", &T::rightTrackSpeed);
    c.field("aSource", &T::aSource);
    c.op("UserControl", &T::UserControl);
    c.op("DisableUserControl", &T::DisableUserControl);
    c.op("GetInput", &T::GetInput);
}

void TanksController::onStart() {
    if (auto* b = gameObject().getComponentInParent<fc::Rigidbody>()) {
        rb = b->handleAs<fc::Rigidbody>();
        // A centre of mass set low, by default 1 unit below the body's origin, makes the tank
        // harder to tip over.
        b->setCenterOfMass(centerOfMass);
    }
    if (!aSource)
        if (auto* s = gameObject().getComponent<fc::AudioSource>())
            aSource = s->handleAs<fc::AudioSource>();
    // Both tracks start enabled, whatever the scene had stored for them.
    leftTrack.enable = true;
    rightTrack.enable = true;
}

void TanksController::UserControl() {
    if (fc::AudioSource* s = aSource.get()) s->play();
    // Guns and turret are looked up at the moment of the handover, and a tank without either can
    // still be driven.
    if (auto* g = gameObject().getComponentInChildren<GunsController>(true)) {
        g->gunsActive = true;
        // The bullet display is refreshed here so that it shows this tank's count as soon as the
        // player takes over.
        if (GamePlayUI* ui = GamePlayUI::Instance())
            if (HUDManager* hud = ui->hudManager.get()) hud->ChangeBulletValue(g->currentBullets);
    }
    if (auto* t = gameObject().getComponentInChildren<TurretController>(true))
        t->turretActive = true;
    controlVehicle = true;
}

void TanksController::DisableUserControl() {
    if (fc::AudioSource* s = aSource.get()) s->stop();
    if (auto* g = gameObject().getComponentInChildren<GunsController>(true)) g->gunsActive = false;
    if (auto* t = gameObject().getComponentInChildren<TurretController>(true))
        t->turretActive = false;
    controlVehicle = false;
}

void TanksController::GetInput() {
    const fc::Input& in = engine().input();
    m_horizontalInput = in.axis("MoveHorizontal");
    m_verticalInput = in.axis("MoveVertical");
}

float TanksController::EnginePitch() const {
    // The pitch rises evenly from 1 at rest to 3 at top speed: 10 km/h with a top speed of 20
    // gives 2. The check avoids a division by zero.
    return topSpeed > 0 ? currentSpeed / topSpeed * 2 + 1 : 1.0f;
}

// Copies the simulated wheel poses to what is seen. The lists are matched by index, so entry 2 of
// each must belong to the same wheel; a shorter mesh or bone list is allowed, and empty entries
// are skipped.
void TanksController::updateWheelPoses(const Track& t) const {
    for (size_t i = 0; i < t.wheelsCollider.size(); ++i) {
        const fc::WheelCollider* c = t.wheelsCollider[i].get();
        if (!c) continue;
        fc::Vec3 p;
        fc::Quat q;
        c->GetWorldPose(p, q);
        if (i < t.wheelsTransform.size())
            if (fc::GameObject* m = t.wheelsTransform[i].get())
                m->transform().setPositionAndRotation(p, q);
        // A bone takes the wheel's position but not its rotation, so the track follows the
        // suspension without spinning.
        if (i < t.wheelsBones.size())
            if (fc::GameObject* bone = t.wheelsBones[i].get()) bone->transform().setPosition(p);
    }
}

// The wheels are posed without a driver too, so a parked tank still rests properly on its
// suspension.
void TanksController::onPhysicsStep() {
    updateWheelPoses(leftTrack);
    updateWheelPoses(rightTrack);
    if (controlVehicle) GetInput();
}

void TanksController::applyTrack(const Track& t, float motor, float brake) const {
    for (const auto& h : t.wheelsCollider) {
        fc::WheelCollider* c = h.get();
        if (!c) continue;
        // A disabled track gets the full brake and no torque, whatever the player does, so it
        // drags while the other one drives.
        if (!t.enable) {
            c->motorTorque = 0;
            c->brakeTorque = maxBrakeTorque;
            continue;
        }
        // The limit cuts the torque without braking, so the tank can still roll faster downhill.
        // `currentSpeed` must be fresh, which is why Drive works it out first.
        c->motorTorque = currentSpeed < topSpeed ? motor : 0.0f;
        c->brakeTorque = brake;
    }
}

// Picks one of three cases in order: the brake beats turning, and turning beats driving, so the
// forward input counts for nothing while the sideways one is not zero.
void TanksController::Drive(bool braking) {
    const fc::Rigidbody* b = rb.get();
    // Metres per second become km/h: 5 m/s is 18, below the default limit of 20, while 6 m/s is
    // 21.6 and gets no torque.
    currentSpeed = b ? b->speed() * 3.6f : 0.0f;
    float brake = 0;
    if (braking) {
        brake = maxBrakeTorque;
        leftTrackSpeed = rightTrackSpeed = 0;
    } else if (m_horizontalInput != 0) {
        // Opposite tracks: the tank turns on the spot.
        leftTrackSpeed = 2 * m_horizontalInput * motorForce;
        // With a sideways input of 0.5 and a force of 1500 the left track gets 1500 and the right
        // one -1500, which turns the tank to the right.
        rightTrackSpeed = -2 * m_horizontalInput * motorForce;
    } else {
        leftTrackSpeed = rightTrackSpeed = motorForce * m_verticalInput;
    }
    applyTrack(leftTrack, leftTrackSpeed, brake);
    applyTrack(rightTrack, rightTrackSpeed, brake);
}

// The offset runs on by the second wheel's rpm × frame time, so the track's texture crawls
// with the wheels (wrapped, to keep the number small).
void TanksController::scrollTrack(const Track& t, fc::MeshRenderer* mesh, float dt) const {
    // The second wheel sets the pace, so a track with fewer than two wheels does not scroll.
    if (!mesh || t.wheelsCollider.size() < 2) return;
    const fc::WheelCollider* c = t.wheelsCollider[1].get();
    if (!c) return;
    fc::Vec2 o = mesh->material().textureOffset;
    o.x = 1;
    // At 60 rpm and 0.02 s the step is 1.2, so an offset of 0.5 becomes 1.7 and wraps to 0.7. In
    // reverse fmod keeps the minus sign, and the offset stays between -1 and 1.
    o.y = std::fmod(o.y + c->rpm() * dt, 1.0f);
    mesh->setTextureOffset(o);
}

void TanksController::onFrame() {
    if (!controlVehicle) return;
    Drive(engine().input().held("CarBrake"));
    const float dt = time().deltaTime;
    scrollTrack(leftTrack, leftTracksMat.get(), dt);
    scrollTrack(rightTrack, rightTracksMat.get(), dt);
    // The pitch comes after Drive so that it uses this frame's speed.
    if (fc::AudioSource* s = aSource.get()) s->pitch = EnginePitch();
}
