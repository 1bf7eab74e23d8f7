/*
 * Moves a vehicle along waypoints and lets the rope or its destruction interrupt that. onFrame
 * calls patrol unless `CanMoveToPlayer` or `IsFreezed` is set; patrol turns the vehicle, pauses at
 * each point and moves it through drive. A catch swaps the character controller for a loose body,
 * and the timed DisableDamage swaps them back and schedules ResetPosition. DestroyCar ends it all
 * by leaving a wreck, updating the shared mission counter and removing the object.
 */
#include "combat/WayPointsMovement.h"

#include "combat/RopeYank.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <array>

namespace {

// The selected missions whose objectives count wrecked gangster vehicles.
constexpr std::array<int32_t, 3> kWreckCountingMissions{4, 10, 14};

} // namespace

void WayPointsMovement::describe(fc::ClassBuilder<WayPointsMovement>& c) {
    c.field("Boosters", &WayPointsMovement::Boosters);
    c.field("waypoint", &WayPointsMovement::waypoint);
    c.field("patrolSpeed", &WayPointsMovement::patrolSpeed);
    c.field("loop", &WayPointsMovement::loop);
    c.field("dampingLook", &WayPointsMovement::dampingLook);
    c.field("pauseDuration", &WayPointsMovement::pauseDuration);
    c.field("curTime", &WayPointsMovement::curTime);
    c.field("currentWaypoint", &WayPointsMovement::currentWaypoint);
    c.field("character", &WayPointsMovement::character);
    c.field("TargetPosition", &WayPointsMovement::TargetPosition);
    c.field("CanMoveToPlayer", &WayPointsMovement::CanMoveToPlayer);
    c.field("IsFreezed", &WayPointsMovement::IsFreezed);
    c.field("isDestroyed", &WayPointsMovement::isDestroyed);
    c.field("explodedBodyInstance", &WayPointsMovement::explodedBodyInstance);
    c.field("explodedBody", &WayPointsMovement::explodedBody);
    c.op("MoveToPlayer", &WayPointsMovement::MoveToPlayerByName);
    // ResetRope, DisableDamage and ResetPosition are also scheduled through invoke by these
    // strings, so a rename has to be made in both places.
    c.op("ResetRope", &WayPointsMovement::ResetRope);
    c.op("DisableDamage", &WayPointsMovement::DisableDamage);
    c.op("ResetPosition", &WayPointsMovement::ResetPosition);
    c.op("DestroyCar", &WayPointsMovement::DestroyCar);
}

void WayPointsMovement::onStart() {
    // A controller set in the scene data wins; the object's own is only the fallback.
    if (!character)
        if (auto* own = gameObject().getComponent<fc::CharacterController>())
            character = own->handleAs<fc::CharacterController>();
    if (waypoint.empty())
        fc::logError("WayPointsMovement on \"" + gameObject().name +
                     "\": no waypoints; it stands still");
}

void WayPointsMovement::onFrame() {
    if (!CanMoveToPlayer && !IsFreezed) patrol(time().deltaTime);
}

void WayPointsMovement::patrol(float dt) {
    const auto count = static_cast<int32_t>(waypoint.size());
    if (count == 0) return;
    // With 4 waypoints the index reaches 4 after the last one. A looping route goes back to 0,
    // while any other stays there and returns on each frame.
    if (currentWaypoint >= count || currentWaypoint < 0) {
        if (!loop) return; // the route is over for good
        currentWaypoint = 0;
    }
    const fc::GameObject* target = waypoint[static_cast<size_t>(currentWaypoint)].get();
    if (!target) { // a waypoint gone from the scene is passed over
        // Moves one place per frame, so a run of missing waypoints takes as many frames to pass;
        // the range check above catches the end of the list next time.
        ++currentWaypoint;
        return;
    }
    fc::Transform& t = transform();
    fc::Vec3 aim = target->transform().position();
    // Taking the vehicle's own height keeps both the distance and the heading level, so a waypoint
    // placed higher or lower can still be reached.
    aim.y = t.position().y;
    const fc::Vec3 to = aim - t.position();
    if (glm::length(to) < kArrival) {
        const double now = time().time;
        // `paused_` makes sure the arrival time is stamped once. Without it `curTime` would be
        // renewed each frame and the pause would not run out.
        if (!paused_) {
            paused_ = true;
            curTime = static_cast<float>(now);
        }
        // Arriving at 12 s with a pause of 3 s, the vehicle moves on to the next waypoint at 15 s.
        if (now - curTime >= pauseDuration) {
            paused_ = false;
            curTime = 0;
            ++currentWaypoint;
        }
        return;
    }
    const fc::Vec3 dir = glm::normalize(to);
    // The turn covers a fraction of the remaining angle: a `dampingLook` of 5 over 0.02 s gives
    // 0.1. The cap at 1 keeps a long frame from turning past the target heading.
    t.setRotation(
        glm::slerp(t.rotation(), fc::lookRotation(dir), std::min(1.0f, dt * dampingLook)));
    // Scaled by the frame time, so `patrolSpeed` is in units per second: 3 over 0.02 s moves 0.06.
    drive(dir * patrolSpeed * dt);
}

// Without a live controller the transform is moved directly, so a route never sticks.
void WayPointsMovement::drive(const fc::Vec3& by) {
    fc::CharacterController* c = character.get();
    if (c && c->isActiveAndEnabled())
        c->Move(by);
    else
        transform().setPosition(transform().position() + by);
}

void WayPointsMovement::MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) {
    TargetPosition = targetPosition;
    // The controller is switched off first so that it does not hold the vehicle against the yank.
    if (fc::CharacterController* c = character.get()) c->setEnabled(false);
    if (auto* body = gameObject().getComponent<fc::Rigidbody>())
        ropeyank::yank(*body, targetPosition, hitPosition, kExplosionForce, kPullImpulse);
    else
        fc::logError("WayPointsMovement on \"" + gameObject().name + "\": no rigid body to pull");
    if (fc::GameObject* b = Boosters.get()) b->setActive(false);
    CanMoveToPlayer = true;
    // Returning before the timers means this catch schedules no DisableDamage, which would make
    // the body kinematic again. The rope reset is left out as well.
    if (IsFreezed) return; // a frozen vehicle stays a loose body
    invoke("ResetRope", ropeyank::kResetRopeDelay);
    invoke("DisableDamage", kDisableDamageDelay);
}

void WayPointsMovement::MoveToPlayerByName(const std::string& arg) {
    fc::Vec3 target, hit;
    if (ropeyank::readCatch(*this, "MoveToPlayer", arg, target, hit)) MoveToPlayer(target, hit);
}

void WayPointsMovement::ResetRope() {
    ropeyank::resetLauncherRope(engine());
}

void WayPointsMovement::DisableDamage() {
    if (fc::CharacterController* c = character.get()) c->setEnabled(true);
    if (auto* body = gameObject().getComponent<fc::Rigidbody>()) body->isKinematic = true;
    // Clearing the flag lets patrol resume on the next frame from the same `currentWaypoint`,
    // wherever the yank left the vehicle.
    CanMoveToPlayer = false;
    if (fc::GameObject* b = Boosters.get()) b->setActive(true);
    invoke("ResetPosition", kResetPositionDelay);
}

void WayPointsMovement::ResetPosition() {
    const fc::Vec3 p = transform().position();
    // Only the height is replaced, undoing any lift or drop from the yank; x and z stay where the
    // vehicle came to rest.
    transform().setPosition({p.x, kResetHeight, p.z});
}

void WayPointsMovement::DestroyCar() {
    // A repeated call stops here, so one vehicle leaves at most one wreck and is counted at most
    // once.
    if (isDestroyed) return;
    isDestroyed = true;
    fc::GameObject* wreck =
        explodedBody
            ? engine().instantiate(explodedBody, transform().position(), transform().rotation())
            : nullptr;
    // A missing wreck is only logged; the mission count and the removal below still happen.
    if (wreck)
        explodedBodyInstance = wreck->handle();
    else
        fc::logError("WayPointsMovement on \"" + gameObject().name +
                     "\": no explodedBody template to copy; no wreck");
    LevelManager* level = LevelManager::Instance();
    // The count goes up only in the listed missions, and not at all when there is no LevelManager.
    if (level && std::ranges::find(kWreckCountingMissions, level->SelectedMission) !=
                     kWreckCountingMissions.end())
        ++level->TotalCarsHitted;
    // Comes last because the steps above still read this object's transform and name.
    engine().destroy(&gameObject());
}
