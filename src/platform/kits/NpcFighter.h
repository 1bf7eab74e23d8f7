#pragma once
// The fighting behaviour of a kit character (a police officer on foot, a sniper): while its
// NpcAgent lives and it has a target (the object tagged "Player" when unset), it faces the
// target and, farther than its reach, runs after it along the navigation mesh (NpcChase);
// within `strikeRange` it strikes every `strikeInterval`, within `fireRange` (with a
// bullet) it fires every `fireInterval`. Strikes reach the target only through its
// PlayerHealthBase; bullets carry their own NpcDamageDealer. Moves its Rigidbody by
// velocity, or its transform without one. Frame hook.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"
#include "platform/kits/NpcChase.h"

#include <cstdint>
#include <string>

namespace fc {

class Animator;
class GameObject;
class NpcAgent;
class Rigidbody;

class NpcFighter : public Component {
    FC_COMPONENT(NpcFighter, fc::Component)
public:
    Handle<GameObject> target; // the object tagged "Player" when empty at start
    bool fighting = true;      // off: stands still and attacks nobody
    float runSpeed = 4;        // metres per second; 0 holds its place (a sniper)
    float strikeRange = 1.5f;  // metres
    float strikeInterval = 1;  // seconds between strikes
    int32_t strikeDamage = 5;
    float fireRange = 0;      // metres; 0: no gun
    float fireInterval = 2;   // seconds between shots
    float firstShotDelay = 2; // seconds from the start before the first shot
    TemplateRef bullet;       // the shot: a body with an NpcDamageDealer
    Handle<GameObject> firePoint;
    float fireForce = 50;                 // continuous force on the bullet's body for one step
    Handle<Animator> animator;            // found on the object when empty
    std::string speedParameter = "Speed"; // float: metres per second run
    std::string strikeParameter = "FightIndex"; // int: 1 for the strike's first 0.25 s
    std::string shootParameter = "Shoot";       // bool: in firing range

    // Read-only state, for watch paths.
    float distance = 0;
    bool chasing = false;
    int32_t strikes = 0;
    int32_t shots = 0;

    // Fires one bullet now from `at` along `direction` (a unit vector): a copy of `bullet`
    // with no rotation, its body pushed by `force` for one step. Null without a template.
    static GameObject* FireBullet(Engine& engine, const TemplateRef& bullet, const Vec3& at,
                                  const Vec3& direction, float force);

    void onStart() override;
    void onFrame() override;

private:
    void move(const Vec3& velocity);
    void setSpeed(float speed);
    bool alive() const;

    NpcChase chase_;
    Handle<NpcAgent> agent_;
    Handle<Rigidbody> body_;
    float strikeLeft_ = 0;
    float strikeShowLeft_ = 0;
    float fireLeft_ = 0;
    float lastSpeed_ = -1;
};

} // namespace fc
