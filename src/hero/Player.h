#pragma once
// The rope launcher: one object in the gameplay scene serves the active hero. A throw
// (`ThrowRope`, from its hold button `RopeButton`) shoots the hero's spiral rope along the
// hero's facing; what the ray hits decides the rest: the hero flies there by direct
// positioning each physics step while `SetRope` holds, or a caught vehicle is yanked toward
// the hero by its own component (a patrol car or gangster vehicle through the RopeCatchable
// face, a helicopter by name). Walkers and vehicles call `ResetRope`
// when their pull ends. Delays of the throw run on real time.
#include "level/RopeLauncher.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace fc {
class Animator;
class GameObject;
class LineRenderer;
} // namespace fc

class Player : public fc::Component, public RopeLauncher {
    FC_COMPONENT(Player, fc::Component)
public:
    static constexpr float kGetPlayerDelay = 0.2f; // "GetPlayer" after creation, seconds
    static constexpr float kAimHeight = 1;         // the ray leaves the hero this far up
    static constexpr float kArrivalDistance = 1;   // a flight ends this close to its target
    static constexpr float kArrivalLift = 0.5f;    // the hero is raised this much on arrival
    static constexpr float kSpiralLength = 80;     // the spiral's z scale it grows toward
    static constexpr float kSpiralGrowRate = 5;    // per second
    static constexpr float kEnemyPullImpulse = 50; // MoveTowardsPlayer: per unit to the target
    static constexpr float kEnemyResetRopeDelay = 0.5f;
    static constexpr float kBombExplosionDelay = 3;

    // ---- scene values ----
    float Force = 45;                       // flight speed, units per second
    float MaximumDistanceToSetRope = 80;    // length of the throw's ray
    int32_t ropeLayerMask = ~0;             // what the throw's ray can hit
    fc::Handle<fc::LineRenderer> Rope;      // the drawn rope: point 0 the hand, point 1 the target
    fc::Handle<fc::GameObject> SpeedEffect; // shown while the hero flies

    // ---- copied from the hero's IceHeroPlayer by "GetPlayer" ----
    fc::Handle<fc::GameObject> SpiralParent;
    fc::Handle<fc::GameObject> RopeSpiral;
    fc::Handle<fc::GameObject> PlayerObject; // the hero
    fc::Handle<fc::GameObject> LineStartPoint;
    fc::Handle<fc::Animator> PlayerAnimator;

    // ---- state ----
    fc::Vec3 TargetPoint{0};                   // where the hero flies to
    float Distance = 0;                        // left to fly, units
    fc::Quat CameraTargetRotation{1, 0, 0, 0}; // the hero's rotation on arrival
    bool SetRope = false;                      // the hero flies toward TargetPoint
    bool CanThrowRope = false;                 // the spiral grows
    bool IsInFlying = false;         // a flight to a climbable wall or a prop is under way
    bool RopeButtonCanClick = false; // a new throw may start

    // The registered launcher; null when none.
    static Player* Instance() { return instance_.get(); }

    void GetPlayer();
    void ThrowRope();
    fc::Sequence GenerateRope();
    fc::Sequence ResetPlayerAnimation();
    void EnableRopeThrow();
    void DisableRopeThrow();
    void ResetRope() override;
    void StartExplosion(); // a caught "Bomb" asks for it; nothing happens
    // Pulls a walker toward `target` and hides the rope half a second later.
    void MoveTowardsPlayer(const fc::Vec3& target, fc::GameObject* enemy);
    // The same pull again after 1 s of real time.
    fc::Sequence Move(fc::Handle<fc::GameObject> enemy);
    // A thrown rope has a target the button can (re)start a flight toward.
    bool hasFlightTarget() const { return flightTarget_; }

    // Named forms of the operations with arguments: MoveTowardsPlayer takes
    // {"target": [x, y, z], "enemy": "object name"}, Move the enemy's object name.
    void MoveTowardsPlayerByName(const std::string& arg);
    void MoveByName(const std::string& enemyName);
    void StartGenerateRope();
    void StartResetPlayerAnimation();

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    void fly(float step);
    void arrive();
    void applyHit(const std::string& tag, const fc::Handle<fc::GameObject>& target,
                  const fc::Vec3& point);
    void catchHit(const std::string& op, fc::GameObject& hit, const fc::Vec3& point);
    void catchVehicle(fc::GameObject& hit, const fc::Vec3& point);
    void caught(const fc::GameObject& hit, const fc::Vec3& point, int received,
                const std::string& op);
    void showSpiral();
    void stowSpiral();
    void ShowRope(const fc::Vec3& target);
    void setAnimBool(const char* name, bool value);
    bool heroClimbing() const;
    fc::Vec3 handPosition() const;
    fc::Vec3 aimOrigin() const;

    bool flightTarget_ = false;
    fc::Vec3 enemyTarget_{0}; // the last MoveTowardsPlayer target, for Move
    static fc::Handle<Player> instance_;
};
