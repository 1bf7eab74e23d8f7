#pragma once
// The hero's free-flow melee: each attack picks an enemy, flies the hero to it and plays an
// air attack; held attack chains them; the defence input counters an enemy about to
// strike; the last blow on the last enemy plays in slow motion through its own camera.
#include "combat/CombatRamp.h"
#include "combat/EnemyEvent.h"
#include "hero/HeroCombat.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fc {
class Animator;
class GameObject;
class ImpulseSource;
} // namespace fc

class EnemyDetection;
class EnemyManager;
class ParticleSystemScript;
class PlayerHealth;
class ThirdPersonController;

class CombatScript : public fc::Component, public HeroCombat {
    FC_COMPONENT(CombatScript, fc::Component)
public:
    fc::Handle<EnemyManager> enemyManager;
    fc::Handle<EnemyDetection> enemyDetection;
    fc::Handle<fc::Animator> animator;
    fc::Handle<fc::ImpulseSource> impulseSource;
    fc::Handle<ThirdPersonController> controller;
    fc::Handle<PlayerHealth> heroHealth;
    bool attackInput = false, counterInput = false;
    fc::Handle<EnemyScript> lockedTarget;
    float attackCooldown = 0.7f;
    bool isAttackingEnemy = false;
    bool isCountering = false;
    std::vector<fc::Handle<ParticleSystemScript>> allPunchEffects;
    fc::Handle<fc::GameObject> punchPosition;
    fc::Handle<ParticleSystemScript> punchParticle;
    fc::Handle<fc::GameObject> lastHitCamera;
    fc::Handle<fc::GameObject> lastHitFocusObject;
    uint64_t counterCoroutine = 0, attackCoroutine = 0, damageCoroutine = 0;
    EnemyEvent OnTrajectory, OnHit, OnCounterAttack;
    int32_t animationCount = 0;
    std::vector<std::string> attacks;
    std::string lastAttack; // the trigger of the latest attack (what watches and tests read)

    static constexpr float kAttackRange = 25;     // beyond it the hero punches in place
    static constexpr float kTargetGap = 0.95f;    // the hero stops this far from the target
    static constexpr float kLastHitLength = 1.5f; // attack sequence of the final blow
    static constexpr float kLastHitRealTime = 2;  // final-blow camera, real seconds
    static constexpr float kCounterReach = 2;     // closer: dodge first, then strike
    static constexpr float kCounterSearch = 100;  // preparing enemies searched this far
    static constexpr int32_t kHitDamage = 5;
    static constexpr int32_t kPunchEffects = 10; // uniform index 0..9
    static constexpr int32_t kMeleeClips = 6;    // uniform index 0..5

    void Tick() override;
    void OnAttack();
    void OnCounter();
    void AttackCheck();
    void CounterCheck();
    void Attack(EnemyScript* target, float distance);
    void AttackType(const std::string& trigger, float cooldown, EnemyScript* target,
                    float movementDuration);
    void MoveTorwardsTarget(EnemyScript* target, float duration);
    fc::Vec3 TargetOffset(const fc::Vec3& target) const;
    void LerpCharacterAcceleration();
    void HitEvent();
    void DamageEvent();
    void ResetShake();
    bool isLastHit();

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

private:
    void stepSequences(float dt, float real);
    void stepRamps(float dt, float real);
    void runAttackStage();
    void runFinalBlowEnd();
    void startFinalBlow();
    void setTimeScale(float value);
    void startTimeScaleRamp(float to);
    void startTurn(const fc::Vec3& point);
    void startMove(const fc::Vec3& to, float duration);
    void playPunchEffect();
    void playHitSounds();
    void setHeroCanMove(bool on);
    float distanceTo(const EnemyScript* e) const;
    void showCounterButton();

    CombatTimer attackSeq_, counterSeq_, damageSeq_, finalBlow_;
    float attackSeqLength_ = 0;
    CombatRamp turn_, move_, timeScale_, accel_, shake_;
    fc::Quat turnFrom_{1, 0, 0, 0}, turnTo_{1, 0, 0, 0};
    fc::Vec3 moveFrom_{0}, moveTo_{0};
    float timeScaleFrom_ = 1, timeScaleTo_ = 1;
    float shakeFromAmp_ = 0, shakeFromFreq_ = 0, shakeTo_ = 0;
    bool shakeResetNext_ = false;
    bool fightShown_ = false; // the BLOCK button as combat last set it
};
