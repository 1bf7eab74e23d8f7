/*
 * Turns a turret and its barrel towards a point far ahead of the camera. Aim finds that point,
 * brings it into the parent frame of each part and flattens it to the one plane the part turns in:
 * BaseDirection for left and right, BarrelDirection for up and down. Limits are applied to the
 * direction, and turnTowards then moves the part there at a bounded rate. onStart must run first,
 * as it records the rest rotations the turns build on.
 */
#include "vehicles/TurretController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// A dot product above 0.9999 means the two rotations are within about 1.6 degrees of each other.
constexpr float kSnapDot = 0.0001f;

// A local rotation is measured in the parent's frame, so the aim point has to be in that frame
// too; without a parent, world space is that frame.
fc::Vec3 toLocal(const fc::Transform& t, const fc::Vec3& world) {
    const fc::Transform* p = t.parent();
    return p ? p->inverseTransformPoint(world) : world;
}

// Turns `t`'s local rotation towards `dir` by at most `maxDegrees`; snaps when nearly there.
void turnTowards(fc::Transform& t, const fc::Vec3& dir, const fc::Quat& initial, float maxDegrees) {
    // A direction this short has no heading and could not be normalised, so the part keeps its
    // rotation.
    if (glm::length(dir) < 1e-6f) return;
    // The rest rotation is applied first and the aim on top of it, so a part modelled at an angle
    // keeps that angle: aiming straight ahead gives exactly `initial`.
    const fc::Quat want = fc::lookRotation(glm::normalize(dir)) * initial;
    const fc::Quat now = t.localRotation();
    // The absolute value is needed because a quaternion and its negative stand for the same
    // rotation.
    if (std::abs(glm::dot(now, want)) > 1 - kSnapDot)
        t.setLocalRotation(want);
    else
        t.setLocalRotation(fc::rotateTowards(now, want, maxDegrees));
}

} // namespace

void TurretController::describe(fc::ClassBuilder<TurretController>& c) {
    using T = TurretController;
    c.field("turretActive", &T::turretActive);
    c.field("cam", &T::cam);
    c.field("cameraTarget", &T::cameraTarget);
    c.field("lookPos", &T::lookPos);
    c.field("lookPosMaxDistance", &T::lookPosMaxDistance);
    c.field("turnRate", &T::turnRate);
    c.field("lookPosTransform", &T::lookPosTransform);
    c.field("baseTurret", &T::baseTurret);
    c.field("initialBaseRotation", &T::initialBaseRotation);
    c.field("limitRotation", &T::limitRotation);
    c.field("leftLimit", &T::leftLimit);
    c.field("rightLimit", &T::rightLimit);
    c.field("barrelTurret", &T::barrelTurret);
    c.field("initialBarrelRotation", &T::initialBarrelRotation);
    c.field("upLimit", &T::upLimit);
    c.field("downLimit", &T::downLimit);
}

void TurretController::onStart() {
    // A marker set in the scene is used as it is; otherwise one is made to show where the turret
    // aims.
    if (!lookPosTransform) lookPosTransform = engine().createObject("LookPos")->handle();
    if (fc::GameObject* b = baseTurret.get())
        initialBaseRotation = b->transform().localEulerAngles();
    else
        fc::logError(gameObject().name +
                     ": TurretController.baseTurret is missing; it cannot turn");
    if (fc::GameObject* b = barrelTurret.get())
        initialBarrelRotation = b->transform().localEulerAngles();
}

// Dropping the height keeps the base level. The length of the flattened direction is preserved,
// though turnTowards uses just its heading.
fc::Vec3 TurretController::BaseDirection(const fc::Vec3& localAim) const {
    fc::Vec3 d{localAim.x, 0, localAim.z};
    if (!limitRotation || glm::length(d) < 1e-6f) return d;
    // Positive angles lie to the right of the forward axis.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // Both limits are given as positive degrees. With a right limit of 45, an aim of (1, 0, 0) has
    // a yaw of 90, is cut to 45 and comes out as about (0.71, 0, 0.71).
    const float limited = std::clamp(yaw, -leftLimit, rightLimit);
    if (limited == yaw) return d;
    const float r = glm::radians(limited);
    return fc::Vec3{std::sin(r), 0, std::cos(r)} * glm::length(d);
}

// Dropping the sideways part leaves that turn to the base. The limits here hold regardless of
// `limitRotation`.
fc::Vec3 TurretController::BarrelDirection(const fc::Vec3& localAim) const {
    const fc::Vec3 d{0, localAim.y, localAim.z};
    if (glm::length(d) < 1e-6f) return d;
    const float up = glm::degrees(std::atan2(d.y, d.z));
    // With a down limit of 10, an aim of (0, -1, 1) lies at -45 degrees and is raised to -10,
    // giving about (0, -0.25, 1.39).
    const float limited = std::clamp(up, -downLimit, upLimit);
    if (limited == up) return d;
    const float r = glm::radians(limited);
    return fc::Vec3{0, std::sin(r), std::cos(r)} * glm::length(d);
}

void TurretController::Aim(float dt) {
    const fc::GameObject* c = cam.get();
    if (!c) return;
    // No ray is cast: the point lies at a fixed distance along the view, whatever stands in
    // between.
    lookPos = c->transform().position() +
              c->transform().forward() * static_cast<float>(lookPosMaxDistance);
    if (fc::GameObject* m = lookPosTransform.get()) m->transform().setPosition(lookPos);
    // Base and barrel may each turn this far in one step: a rate of 30 over 0.02 s allows 0.6
    // degrees.
    const float maxTurn = turnRate * dt;
    // The base turns before the barrel, so a barrel parented under it aims from the frame the base
    // has just reached.
    if (fc::GameObject* b = baseTurret.get()) {
        fc::Transform& t = b->transform();
        turnTowards(t, BaseDirection(toLocal(t, lookPos)), fc::fromEuler(initialBaseRotation),
                    maxTurn);
    }
    if (fc::GameObject* b = barrelTurret.get()) {
        fc::Transform& t = b->transform();
        turnTowards(t, BarrelDirection(toLocal(t, lookPos)), fc::fromEuler(initialBarrelRotation),
                    maxTurn);
    }
}

void TurretController::onPhysicsStep() {
    if (turretActive) Aim(time().deltaTime);
}
