#pragma once
// A melee gangster: circles the hero, steps in to strike when the group loop sends it,
// backs off, blocks or rages, reacts to the hero's strikes and counters, and dies.
#include "combat/CombatRamp.h"
#include "combat/EnemyEvent.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {
class Animator;
class CharacterController;
class GameObject;
class ParticleSystem;
} // namespace fc

class CombatScript;
class EnemyDetection;
class EnemyManager;

struct EnemyType {
    bool isFighter = true;
    bool isShooter = false;
    static void describe(fc::RecordBuilder<EnemyType>& r);
};

class EnemyScript : public fc::Component {
    FC_COMPONENT(EnemyScript, fc::Component)
public:
    EnemyType enemyType;
    fc::TemplateRef projectile;
    fc::Handle<fc::GameObject> shootPoint;
    fc::Handle<fc::Animator> animator;
    fc::Handle<CombatScript> playerCombat;
    fc::Handle<EnemyManager> enemyManager;
    fc::Handle<EnemyDetection> enemyDetection;
    fc::Handle<fc::CharacterController> characterController;
    int32_t health = 3;
    float moveSpeed = 1;
    fc::Vec3 moveDirection{0}; // local intent: +z toward the hero, -z back, +x right, -x left
    int32_t blockRate = 2;     // 1 in blockRate to block; 0 or less never blocks
    int32_t rageRate = 2;      // 1 in rageRate to rage after a hit; 0 or less never
    bool isPreparingAttack = false;
    bool isMoving = false;
    bool isRetreating = false;
    bool isLockedTarget = false;
    bool isStunned = false;
    bool isWaiting = true;
    bool isBlocking = false;
    bool isRageAttacking = false;
    bool isValidToAttack = false;
    bool islockedByHero = false;
    fc::Handle<fc::ParticleSystem> counterParticle, blockParticles, rageParticles;
    uint64_t PrepareShootAttackCoroutine = 0, PrepareAttackCoroutine = 0, RetreatCoroutine = 0,
             DamageCoroutine = 0, MovementCoroutine = 0;
    EnemyEvent OnDamage, OnStopMoving, OnRetreat;
    bool isDead = false;
    int32_t currenthits = 0;

    static constexpr float kStrikeReach = 2;  // the hero this close ends a step-in
    static constexpr float kRetreatUntil = 4; // backing off ends this far from the hero
    static constexpr float kValidRange = 25;  // the group loop sends only enemies this close
    static constexpr float kStepInSpeed = 5;

    // The hero's events; each acts only when the event names this enemy.
    void OnPlayerHit(EnemyScript* target);
    void OnPlayerCounter(EnemyScript* target);
    void OnPlayerTrajectory(EnemyScript* target);

    void SetAttack();
    void SetRetreat();
    void StopMoving();
    void PrepareAttack(bool active);
    void HitEvent();
    void FireProjectile();
    void SetHeroIsAttacking();
    void CheckRageAttack();
    void CompleteRageAttack();
    void Attack();
    void StopEnemyCoroutines();

    bool IsAttackable() const { return health > 0; }
    bool IsPreparingAttack() const { return isPreparingAttack; }
    bool IsRetreating() const { return isRetreating; }
    bool IsLockedTarget() const { return isLockedTarget; }
    bool IsStunned() const { return isStunned; }
    bool IsBlocking() const { return isBlocking; }
    bool IsRageAttacking() const { return isRageAttacking; }
    bool IsValide() const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void onDisable() override;

private:
    void leave();
    fc::WaitUntil untilWaiting();
    fc::WaitUntil untilHeroBeyond(float distance);
    fc::Sequence EnemyMovement();
    fc::Sequence PrepareAttackSequence();
    fc::Sequence PrepareShootSequence();
    fc::Sequence RetreatSequence();
    void startStun();
    void startSlide(float by, float seconds, float delay);
    void stepTimers(float dt);
    void startStepIn();
    void Death();
    void MoveStep(float dt);
    float heroDistance() const;
    fc::Vec3 heroPosition() const;
    bool heroBusy() const; // the hero attacks or counters
    void unsubscribe();
    void findHero();
    bool subscribed_ = false;
    float stunLeft_ = 0;
    CombatRamp slide_; // the strike's lunge or the hit's knock-back, along the enemy's forward
    float slideBy_ = 0, slideDelay_ = 0;
    fc::Vec3 slideFrom_{0}, slideTo_{0};
};
