#pragma once
// A gangster vehicle following its waypoints with a pause at each, moved by its character
// controller (height kept, turning smoothly). The rope launcher catches it (tag
// "GangsterCar") through the RopeCatchable face: a loose body yanked toward the hero, back on
// its route 3 s later unless it is frozen. `DestroyCar` leaves its wreck.
#include "hero/RopeCatchable.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fc {
class CharacterController;
}

class WayPointsMovement : public fc::Component, public RopeCatchable {
    FC_COMPONENT(WayPointsMovement, fc::Component)
public:
    static constexpr float kArrival = 0.5f; // closer than this a waypoint is reached
    static constexpr float kExplosionForce = 10000;
    static constexpr float kPullImpulse = 500; // per unit from the vehicle to the hero
    static constexpr float kDisableDamageDelay = 3;
    static constexpr float kResetPositionDelay = 1;
    static constexpr float kResetHeight = 0.92f; // where ResetPosition puts it back

    fc::Handle<fc::GameObject> Boosters; // thruster effects, hidden while caught
    std::vector<fc::Handle<fc::GameObject>> waypoint;
    float patrolSpeed = 3;   // units per second
    bool loop = true;        // past the last waypoint: back to the first, or stop for good
    float dampingLook = 6;   // turning rate
    float pauseDuration = 0; // seconds at each waypoint
    float curTime = 0;       // game time the pause at the current waypoint began; 0: none
    int32_t currentWaypoint = 0;
    fc::Handle<fc::CharacterController> character;
    fc::Vec3 TargetPosition{0};   // where the hero stood at the catch
    bool CanMoveToPlayer = false; // caught: the route waits
    bool IsFreezed = false;       // frozen: the route waits, and a catch never hands back
    bool isDestroyed = false;
    fc::Handle<fc::GameObject> explodedBodyInstance; // the wreck DestroyCar left
    fc::TemplateRef explodedBody;

    void MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) override;
    // The launcher's and the runner's form: the catch argument of level/RopeCatchArg.h.
    void MoveToPlayerByName(const std::string& arg);
    void ResetRope();     // hides the launcher's rope
    void DisableDamage(); // hands control back
    void ResetPosition(); // back at its driving height
    void DestroyCar();

    void onStart() override;
    void onFrame() override;

private:
    void patrol(float dt);
    void drive(const fc::Vec3& by);
    bool paused_ = false; // the pause clock runs (curTime alone cannot tell: time 0 is a time)
};
