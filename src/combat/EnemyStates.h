#pragma once
// An armed gangster. While it walks it belongs to the traffic (its walker `pControl` and
// agent `tsTraffic`); the first hit (a car, eye fire through the damage face, a bullet)
// turns it on the hero: it runs after it along the navigation mesh and, as its profile
// says, strikes hand to hand once a second or stops at `shootingDistance` and lets its gun
// fire every 2 s. Used up, it leaves a ragdoll copy (its DestructibleProp) and, as a
// recycled pedestrian, is reset and deactivated for the traffic to take back.
#include "combat/EnemyProfile.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/kits/NpcChase.h"
#include "world/IDamageAble.h"

#include <cstdint>
#include <vector>

namespace fc {
class Animator;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class TrafficAgent;
class TrafficWalker;
} // namespace fc

class EnemyGun;
class EnemyTarget;

class EnemyStates : public fc::Component, public IDamageAble {
    FC_COMPONENT(EnemyStates, fc::Component)
public:
    float health = 100;       // hit points (100 before the first frame)
    bool isInvicible = false; // set by every hit
    bool isDead = false;
    bool isinitialized = false; // hostile: out of the traffic, after the hero
    fc::Handle<fc::Animator> anim;
    fc::Handle<EnemyTarget> enTarget;
    bool canMove = false;
    fc::Handle<fc::Rigidbody> rigid;
    fc::Handle<fc::GameObject> target;  // the object tagged "Player"
    float distance = 0;                 // to the target, metres
    float runSpeed = 4;                 // chase speed, metres per second
    fc::Handle<fc::NavMeshAgent> agent; // switched off by the power death
    fc::Handle<fc::GameObject> deadBody;
    float delta = 0; // the last frame time
    bool damageCoolDown = false;
    fc::Handle<fc::TrafficWalker> pControl; // the traffic walker
    fc::Handle<fc::TrafficAgent> tsTraffic; // the traffic agent
    bool follow = false, attacking = false;
    float attackStarted = 2; // seconds until the next attack may start
    std::vector<fc::Handle<fc::GameObject>> handColliders, legsCollides;
    EnemyProfile enemyProfile;
    bool canMoveAnim = false; // mirror of the animator bool "canMove"
    bool delayInDead = false; // death waits for a knock-down
    fc::Handle<EnemyGun> gunE;
    bool heroPower = false; // held in place by a hero power
    bool isPedestrain = true;
    float followDistance = 0;
    float shootingDistance = 0; // a shooter stops and fires this close, metres
    int32_t deadWay = -1;       // how the last hit wants the body thrown

    static constexpr float kStrikeRange = 1.5f;
    static constexpr float kChaseAnimSpeed = 4.5f;
    static constexpr float kStrikeInterval = 1;
    static constexpr float kFirstAttackDelay = 2;
    static constexpr float kFightIndexShown = 0.25f;
    static constexpr float kKnockDownSeconds = 1.2f;
    static constexpr float kDamageCoolDown = 1;
    static constexpr float kPowerDamage = 100;

    // The damage face (eye fire, cars): 20 as a bullet hit, whatever the amount.
    void DoDamge(float amount) override;
    virtual void EnableRagdoll();
    virtual void FightSystem();
    virtual void ShootingSystem();

    void DoDamge(float v, int32_t type, int32_t Deadway);
    void DoDamageBullet(float v, int32_t type, int32_t Deadway);
    void BulletDamage();
    void PowerStarted();
    void EnemyReactionPower();
    void DoPowerAnim();
    void OnReset();
    void Init();
    void CloseAnimator();
    void StartAttacking();
    void StartPunch(int32_t val);
    void StartKick(int32_t val);
    void StartShooting();
    void OpenDamageColliders();
    void CloseDamageColliders();
    void EnableHandDamage();
    void DisableHandDamage();
    void EnableLegsDamage();
    void DisableLegsDamage();
    void ResetDelayInDead();
    void ResetDamage();
    void ResetActionBool();

    void onStart() override;
    void onFrame() override;
    // A "Bullet"-tagged hit (the hero's guns) is BulletDamage.
    void onTriggerEnter(fc::Collider& other) override;
    void onContactEnter(const fc::Contact& contact) override;

private:
    void hit(float v, int32_t type, int32_t Deadway, bool withCoolDown);
    void knockDown();
    bool faceTarget(); // false without a living, hostile chase
    void stop(bool attack);
    void chase();
    void showExtras(bool on, size_t from);
    void setColliders(const std::vector<fc::Handle<fc::GameObject>>& set, bool on);
    fc::Sequence ReactionPower();
    void doDamgeOp() { DoDamge(0.0f); }

    // The walking body as the scene made it (kinematic, a trigger capsule), put back on reset.
    void setWalkingBody(bool walking);

    fc::NpcChase chase_;
    bool walkingKinematic_ = true, walkingGravity_ = false, walkingTrigger_ = false;
};
