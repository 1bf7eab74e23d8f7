/*
 * Runs the hero's melee on timers and ramps stepped once a frame. An input check locks a target,
 * Attack picks a trigger by distance, and AttackType starts the attack timer along with the turn,
 * move and time-scale ramps that onFrame then carries forward. isAttackingEnemy holds off further
 * checks until the attack timer clears it. lockedTarget links the steps: the check sets it, and
 * the final-blow test, the delayed counter strike and HitEvent read it later. HitEvent and
 * DamageEvent are entered from outside and add effects, camera shake and the hero's own damage.
 */
#include "combat/CombatScript.h"

#include "audio/SoundManager.h"
#include "combat/EnemyDetection.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyScript.h"
#include "combat/ParticleSystemScript.h"
#include "hero/HeroInput.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "platform/anim/Animator.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace {

constexpr const char* kCombo[4] = {"AirKick", "AirKick2", "AirPunch", "AirKick3"};
constexpr float kTurnTime = 0.2f;
constexpr float kTimeScaleTime = 0.2f;
constexpr float kAttackSlowMotion = 0.85f;
constexpr float kFinalBlowTimeScale = 0.5f;
constexpr float kChainPause = 0.2f;
constexpr float kAccelerationRamp = 0.6f;
constexpr float kShakeGain = 3;
constexpr float kShakeIn = 0.2f, kShakeOut = 0.1f;
constexpr float kDodgeTime = 0.2f;
constexpr float kDamageHold = 0.5f;
constexpr float kGroundPunchCooldown = 0.2f;
// Shorter than the default attackCooldown of 0.7 s, and both run on scaled time, so the flight
// ends before the next attack is let in.
constexpr float kAttackMove = 0.65f;
constexpr float kImpulseFloor = 3;

// Stages of attackSeq_: the attack itself, then the short wait in which another attack can still
// follow.
enum AttackStage { kAttackRunning = 1, kAttackChainPause = 2 };

fc::VirtualCamera* shakeRig() {
    GamePlayUI* ui = GamePlayUI::Instance();
    return ui ? ui->cameraShake.get() : nullptr;
}

} // namespace

void CombatScript::describe(fc::ClassBuilder<CombatScript>& c) {
    using T = CombatScript;
    c.field("enemyManager", &T::enemyManager);
    c.field("enemyDetection", &T::enemyDetection);
    c.field("animator", &T::animator);
    c.field("impulseSource", &T::impulseSource);
    c.field("controller", &T::controller);
    c.field("heroHealth", &T::heroHealth);
    c.field("attackInput", &T::attackInput);
    c.field("counterInput", &T::counterInput);
    c.field("lockedTarget", &T::lockedTarget);
    c.field("attackCooldown", &T::attackCooldown);
    c.field("isAttackingEnemy", &T::isAttackingEnemy);
    c.field("isCountering", &T::isCountering);
    c.field("allPunchEffects", &T::allPunchEffects);
    c.field("punchPosition", &T::punchPosition);
    c.field("punchParticle", &T::punchParticle);
    c.field("lastHitCamera", &T::lastHitCamera);
    c.field("lastHitFocusObject", &T::lastHitFocusObject);
    c.field("counterCoroutine", &T::counterCoroutine);
    c.field("attackCoroutine", &T::attackCoroutine);
    c.field("damageCoroutine", &T::damageCoroutine);
    c.field("animationCount", &T::animationCount);
    c.field("attacks", &T::attacks);
    c.field("lastAttack", &T::lastAttack);
    c.op("Tick", &T::Tick);
    c.op("OnAttack", &T::OnAttack);
    c.op("OnCounter", &T::OnCounter);
    c.op("AttackCheck", &T::AttackCheck);
    c.op("CounterCheck", &T::CounterCheck);
    c.op("HitEvent", &T::HitEvent);
    c.op("DamageEvent", &T::DamageEvent);
    c.op("ResetShake", &T::ResetShake);
    c.op("LerpCharacterAcceleration", &T::LerpCharacterAcceleration);
}

// ---- set-up ------------------------------------------------------------------------------

void CombatScript::onStart() {
    // A handle that is already filled is kept; the searches below fill empty ones. Whatever they
    // miss stays null, so the methods test each handle before use.
    fc::GameObject& self = gameObject();
    if (!enemyDetection)
        if (auto* d = self.getComponentInChildren<EnemyDetection>(true))
            enemyDetection = d->handleAs<EnemyDetection>();
    if (!animator)
        if (auto* a = self.getComponentInChildren<fc::Animator>())
            animator = a->handleAs<fc::Animator>();
    if (!controller)
        if (auto* h = self.getComponent<ThirdPersonController>())
            controller = h->handleAs<ThirdPersonController>();
    if (!heroHealth)
        if (auto* h = self.getComponent<PlayerHealth>()) heroHealth = h->handleAs<PlayerHealth>();
    if (!enemyManager) {
        // The enemy manager object held by the UI comes first; the search through the engine runs
        // only if that gives nothing.
        EnemyManager* m = nullptr;
        if (GamePlayUI* ui = GamePlayUI::Instance())
            if (fc::GameObject* o = ui->enemyManager.get()) m = o->getComponent<EnemyManager>();
        if (!m) m = engine().findFirst<EnemyManager>();
        if (m) enemyManager = m->handleAs<EnemyManager>();
    }
    // The final blow's rig lives in the scene, the hero in a template: found by name.
    if (!lastHitCamera)
        if (fc::GameObject* o = engine().findObject("lastHitCamera", true))
            lastHitCamera = o->handle();
    if (!lastHitFocusObject)
        if (fc::GameObject* o = engine().findObject("lastHitFocusObject", true))
            lastHitFocusObject = o->handle();
    if (allPunchEffects.size() < static_cast<size_t>(kPunchEffects))
        fc::logError("CombatScript on " + self.name + ": allPunchEffects holds " +
                     std::to_string(allPunchEffects.size()) +
                     " effects, fewer than ten; a hit whose draw finds none plays no effect");
}

// Disabling stops the timed sequences; flags and the time scale stay as they were.
void CombatScript::onDisable() {
    attackSeq_.stop();
    counterSeq_.stop();
    damageSeq_.stop();
    finalBlow_.stop();
}

// ---- input -------------------------------------------------------------------------------

void CombatScript::Tick() {
    ThirdPersonController* hero = controller.get();
    // While IsAttacking holds, this runs on every tick; the guard in AttackCheck lets a new attack
    // through only after the last one's cooldown.
    if (hero && hero->IsAttacking) AttackCheck();
    if (HeroInput(engine().input()).held("DefenseButton")) CounterCheck();
}

void CombatScript::OnAttack() {
    AttackCheck();
}

void CombatScript::OnCounter() {
    CounterCheck();
}

float CombatScript::distanceTo(const EnemyScript* e) const {
    // A missing enemy counts as distance 0, which looks like close range, so Attack has to test
    // the target before the distance.
    return e ? glm::length(transform().position() - e->transform().position()) : 0.0f;
}

void CombatScript::AttackCheck() {
    if (isAttackingEnemy) return;
    EnemyManager* manager = enemyManager.get();
    EnemyDetection* detector = enemyDetection.get();
    ThirdPersonController* hero = controller.get();
    // With no target from the detector, a fight needs a living enemy: if none is left it ends
    // here, otherwise a random one replaces the old lock.
    if (!detector || !detector->CurrentTarget()) {
        if (!manager || manager->AliveEnemyCount() == 0) {
            if (hero) hero->isFightingStarted = false;
            return;
        }
        if (hero) hero->isFightingStarted = true;
        lockedTarget = fc::Handle<EnemyScript>();
        if (EnemyScript* e = manager->RandomEnemy()) lockedTarget = e->handleAs<EnemyScript>();
    }
    // Steering replaces the lock with what the detector sees, even if that is nothing. When the
    // detector has a target but input is 0.2 or less, the earlier lock is kept, so repeated
    // attacks stay on one enemy.
    if (detector && detector->InputMagnitude() > 0.2f) {
        EnemyScript* t = detector->CurrentTarget();
        lockedTarget = t ? t->handleAs<EnemyScript>() : fc::Handle<EnemyScript>();
    }
    // Covers a lock left empty by the steps above. If this finds nobody either, Attack gets null
    // and the hero punches the ground.
    if (!lockedTarget && manager)
        if (EnemyScript* e = manager->RandomEnemy()) lockedTarget = e->handleAs<EnemyScript>();
    EnemyScript* target = lockedTarget.get();
    Attack(target, distanceTo(target));
}

// ---- attacks -----------------------------------------------------------------------------

bool CombatScript::isLastHit() {
    const EnemyScript* t = lockedTarget.get();
    EnemyManager* m = enemyManager.get();
    // Reads lockedTarget, not an argument, so the lock must be set before Attack runs. One living
    // enemy with health 1 qualifies; with health 2 it does not.
    return t && m && m->AliveEnemyCount() == 1 && t->health < 2;
}

void CombatScript::Attack(EnemyScript* target, float distance) {
    attacks.assign(std::begin(kCombo), std::end(kCombo));
    if (!target) {
        AttackType("GroundPunch", kGroundPunchCooldown, nullptr, 0);
        return;
    }
    if (distance < kAttackRange) {
        // The count moves on before it is used, so the first attack from 0 plays index 1,
        // AirKick2, and index 3 is followed by 0. A final blow draws one of the four at random but
        // still advances the count.
        animationCount = (animationCount + 1) % 4;
        const std::string& trigger =
            isLastHit() ? attacks[static_cast<size_t>(engine().random().range(0, 4))]
                        : attacks[static_cast<size_t>(animationCount)];
        AttackType(trigger, attackCooldown, target, kAttackMove);
    } else {
        // Cleared before AttackType so that isLastHit is false there: a distant enemy starts no
        // final-blow camera, and HitEvent finds no target. A distance of exactly 25 already takes
        // this branch.
        lockedTarget = fc::Handle<EnemyScript>();
        AttackType("GroundPunch", kGroundPunchCooldown, nullptr, 0);
    }
    // The impulse grows with the distance but has a floor: 10 units give a gain of 10, 1 unit
    // gives 3. An attack without a target has returned by now and leaves the old gain.
    if (fc::ImpulseSource* s = impulseSource.get())
        s->definition.amplitudeGain = std::max(distance, kImpulseFloor);
}

void CombatScript::AttackType(const std::string& trigger, float cooldown, EnemyScript* target,
                              float movementDuration) {
    if (fc::Animator* a = animator.get()) a->setTrigger(trigger);
    lastAttack = trigger;
    // Read once and used for both the timer and the camera, so the two agree: a final blow lasts
    // 1.5 s, other attacks the caller's cooldown.
    const bool last = isLastHit();
    // The attack sequence's first step runs at once.
    attackSeq_.start(kAttackRunning, last ? kLastHitLength : cooldown);
    attackCoroutine = attackSeq_.id;
    if (ThirdPersonController* hero = controller.get()) {
        hero->acceleration = 0;
        hero->Speed = 0;
        hero->CanMove = false;
    }
    isAttackingEnemy = true;
    startTimeScaleRamp(kAttackSlowMotion);
    if (last) startFinalBlow();
    if (target) {
        // The landing point is worked out once, so an enemy that kept walking would leave the hero
        // landing in the wrong place.
        target->StopMoving();
        MoveTorwardsTarget(target, movementDuration);
    }
}

void CombatScript::MoveTorwardsTarget(EnemyScript* target, float duration) {
    OnTrajectory.Invoke(target);
    const fc::Vec3 at = target->transform().position();
    startTurn(at);
    startMove(TargetOffset(at), duration);
}

fc::Vec3 CombatScript::TargetOffset(const fc::Vec3& target) const {
    const fc::Vec3 hero = transform().position();
    const fc::Vec3 gap = hero - target;
    const float d = glm::length(gap);
    // Within 0.95 the hero stays put rather than backing away; this also keeps a distance of 0 out
    // of the division below.
    if (d <= kTargetGap) return hero;
    // The point lies on the line from the enemy to the hero: from 5 units apart, the hero flies
    // 4.05 and stops 0.95 short.
    return target + gap / d * kTargetGap;
}

void CombatScript::LerpCharacterAcceleration() {
    if (ThirdPersonController* hero = controller.get()) {
        hero->CanMove = false;
        hero->acceleration = 0;
    }
    // stepRamps writes this ramp's progress straight into acceleration, which so climbs from 0 to
    // 1 in 0.6 s.
    accel_.start(kAccelerationRamp);
}

// ---- the final blow ----------------------------------------------------------------------

void CombatScript::startFinalBlow() {
    setTimeScale(kFinalBlowTimeScale);
    if (fc::GameObject* cam = lastHitCamera.get()) cam->setActive(true);
    if (fc::GameObject* focus = lastHitFocusObject.get())
        if (const EnemyScript* t = lockedTarget.get())
            focus->transform().setPosition(t->transform().position());
    // Counts real seconds, so a slowed game does not stretch the camera shot. The attack timer
    // runs beside it on scaled time.
    finalBlow_.start(1, kLastHitRealTime, true);
}

void CombatScript::runFinalBlowEnd() {
    finalBlow_.stop();
    if (fc::GameObject* cam = lastHitCamera.get()) cam->setActive(false);
    setTimeScale(1);
    if (ThirdPersonController* hero = controller.get()) hero->isFightingStarted = false;
}

// A time scale of 0 is the pause panel's: combat never ends a pause.
void CombatScript::setTimeScale(float value) {
    float& scale = engine().time().timeScale;
    if (scale != 0) scale = value;
}

void CombatScript::startTimeScaleRamp(float to) {
    // Starts from the scale in force now, so a ramp that interrupts another does not jump. It runs
    // on real time, or the scale it changes would alter its own length.
    timeScaleFrom_ = engine().time().timeScale;
    timeScaleTo_ = to;
    timeScale_.start(kTimeScaleTime, true);
}

// ---- counters ----------------------------------------------------------------------------

void CombatScript::CounterCheck() {
    EnemyManager* manager = enemyManager.get();
    // Tick calls this for as long as defence is held, so the two flags also keep one press from
    // starting a counter over and over.
    if (isCountering || isAttackingEnemy || !manager || !manager->AnEnemyIsPreparingAttack())
        return;
    EnemyScript* best = nullptr;
    float bestDistance = kCounterSearch;
    for (const EnemyStruct& s : manager->allEnemiesList) {
        EnemyScript* e = s.enemyScript.get();
        if (!e || !e->isPreparingAttack) continue;
        const float d = distanceTo(e);
        // The nearest preparing enemy under 100 units wins; on a tie the strict comparison keeps
        // the one earlier in the list.
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    // With no preparing enemy in range, the first entry of the list is taken, whatever its state
    // or distance.
    if (!best && !manager->allEnemiesList.empty())
        best = manager->allEnemiesList.front().enemyScript.get();
    if (!best) return;
    // Locked before either path below: isLastHit reads the target from here, and so does the
    // strike that follows the dodge.
    lockedTarget = best->handleAs<EnemyScript>();
    OnCounterAttack.Invoke(best);
    const float distance = distanceTo(best);
    // Over 2 units the strike goes out at once; at 2 or less the hero dodges and counterSeq_
    // strikes 0.2 s later.
    if (distance > kCounterReach) {
        Attack(best, distance);
        return;
    }
    if (fc::Animator* a = animator.get()) a->setTrigger("Dodge");
    startTurn(best->transform().position());
    // Moves by the enemy's forward vector: when the enemy faces the hero, this carries the hero
    // back from it.
    startMove(transform().position() + best->transform().forward(), kDodgeTime);
    counterSeq_.start(1, kDodgeTime);
    counterCoroutine = counterSeq_.id;
    isCountering = true;
    setHeroCanMove(false);
}

// ---- strikes landing and taken ------------------------------------------------------------

void CombatScript::HitEvent() {
    EnemyScript* target = lockedTarget.get();
    EnemyManager* manager = enemyManager.get();
    if (!target || !manager || manager->AliveEnemyCount() == 0) return;
    OnHit.Invoke(target);
    playHitSounds();
    if (fc::VirtualCamera* rig = shakeRig()) {
        shakeFromAmp_ = rig->noise.amplitudeGain;
        shakeFromFreq_ = rig->noise.frequencyGain;
        shakeTo_ = kShakeGain;
        // Makes stepRamps call ResetShake when the rise ends: the gains climb to 3 in 0.2 s, then
        // fall to 0 in 0.1 s.
        shakeResetNext_ = true;
        shake_.start(kShakeIn);
    }
    playPunchEffect();
}

void CombatScript::playHitSounds() {
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    const fc::GameObject* at = punchPosition.get();
    const fc::Vec3 where = at ? at->transform().position() : transform().position();
    fc::Random& random = engine().random();
    // Two separate draws from 0 to 5, so any swing can pair with any impact.
    const size_t swing = static_cast<size_t>(random.range(0, kMeleeClips));
    const size_t impact = static_cast<size_t>(random.range(0, kMeleeClips));
    // The arrays are scene data: a short one skips its clip rather than read past its end.
    if (swing < sm->PunchSoundEffects.size())
        sm->PlayEffectAtPosition(sm->PunchSoundEffects[swing], where, 1);
    else
        fc::logError("CombatScript: SoundManager.PunchSoundEffects has no clip " +
                     std::to_string(swing) + "; swing sound skipped");
    if (impact < sm->hitSoundEffects.size())
        sm->PlayEffectAtPosition(sm->hitSoundEffects[impact], where, 1);
    else
        fc::logError("CombatScript: SoundManager.hitSoundEffects has no clip " +
                     std::to_string(impact) + "; hit sound skipped");
}

void CombatScript::playPunchEffect() {
    const size_t pick = static_cast<size_t>(engine().random().range(0, kPunchEffects));
    if (pick >= allPunchEffects.size() || !allPunchEffects[pick]) {
        fc::logError("CombatScript: no punch effect " + std::to_string(pick) +
                     " in allPunchEffects; effect skipped");
        return;
    }
    // Set after the check, so a draw that finds no effect leaves the previous one here.
    punchParticle = allPunchEffects[pick];
    const fc::GameObject* at = punchPosition.get();
    punchParticle->PlayAt(at ? at->transform().position() : transform().position());
}

void CombatScript::ResetShake() {
    if (!shakeRig()) return;
    fc::VirtualCamera* rig = shakeRig();
    // Falls from the gains in force now, so a call in the middle of the rise does not jump. The
    // flag must be cleared below, or the end of the fall would call this again without end.
    shakeFromAmp_ = rig->noise.amplitudeGain;
    shakeFromFreq_ = rig->noise.frequencyGain;
    shakeTo_ = 0;
    shakeResetNext_ = false;
    shake_.start(kShakeOut);
}

void CombatScript::DamageEvent() {
    ThirdPersonController* hero = controller.get();
    if (!hero || hero->IsDead) return;
    // In a vehicle ("GetIn" from the first step in until the step out) the hit still hurts,
    // but no flinch plays: it would break the seat states and leave the hero standing in it.
    fc::Animator* a = animator.get();
    if (a && !hero->isInVehical && !a->getBool("GetIn")) a->setTrigger("Hit");
    if (PlayerHealth* h = heroHealth.get()) h->DamagePlayer(kHitDamage);
    // Damage is dealt even while the hero's object is inactive; the hold, which needs frame steps
    // to run out, is skipped.
    if (!gameObject().activeInHierarchy()) return;
    setHeroCanMove(false);
    // Another hit during the hold starts its 0.5 s afresh.
    damageSeq_.start(1, kDamageHold);
    damageCoroutine = damageSeq_.id;
}

void CombatScript::setHeroCanMove(bool on) {
    if (ThirdPersonController* hero = controller.get()) hero->CanMove = on;
}

// ---- each frame: the sequences and ramps ---------------------------------------------------

void CombatScript::onFrame() {
    const float dt = time().deltaTime, real = time().unscaledDeltaTime;
    // Timers go first, so a ramp started by one, such as the flight of a delayed counter strike,
    // takes its first step in this same frame.
    stepSequences(dt, real);
    stepRamps(dt, real);
    showCounterButton();
}

// A fight is on while the hero fights or a living gangster is within the group loop's
// reach; the BLOCK button is shown for it. Written on a change only, so a mission that shows
// or hides the button itself keeps its say between fights.
void CombatScript::showCounterButton() {
    const ThirdPersonController* hero = controller.get();
    bool on = hero && hero->isFightingStarted;
    if (const EnemyManager* m = enemyManager.get(); m && !on)
        for (const EnemyStruct& s : m->allEnemiesList)
            if (const EnemyScript* e = s.enemyScript.get(); e && !e->isDead && e->IsValide()) {
                on = true;
                break;
            }
    if (on == fightShown_) return;
    fightShown_ = on;
    if (GamePlayUI* ui = GamePlayUI::Instance())
        if (fc::GameObject* button = ui->counterBtn.get()) button->setActive(on);
}

void CombatScript::stepSequences(float dt, float real) {
    // due() stays true once the wait has run out, so each handler must stop its timer or set a new
    // wait, or it would run again every frame.
    if (attackSeq_.due(dt, real)) runAttackStage();
    if (finalBlow_.due(dt, real)) runFinalBlowEnd();
    if (counterSeq_.due(dt, real)) {
        counterSeq_.stop();
        // Read again after the dodge: if the handle is empty by now, Attack gets null and the hero
        // punches the ground.
        EnemyScript* target = lockedTarget.get();
        Attack(target, distanceTo(target));
        // Cleared after Attack has set isAttackingEnemy, so CounterCheck finds at least one of the
        // two flags set throughout.
        isCountering = false;
    }
    if (damageSeq_.due(dt, real)) {
        damageSeq_.stop();
        setHeroCanMove(true);
        LerpCharacterAcceleration();
    }
}

void CombatScript::runAttackStage() {
    if (attackSeq_.stage == kAttackRunning) {
        startTimeScaleRamp(1);
        isAttackingEnemy = false;
        // Set directly rather than through start(), which would raise the id: attackCoroutine
        // stays equal to it for both stages. A new attack within these 0.2 s puts the timer back
        // to the first stage, so the wind-down below does not run between chained attacks.
        attackSeq_.stage = kAttackChainPause;
        attackSeq_.left = kChainPause;
        return;
    }
    // Reached when no attack followed in time: the hero's acceleration builds up from 0 again and
    // the fight flag drops.
    attackSeq_.stop();
    setHeroCanMove(false);
    LerpCharacterAcceleration();
    if (ThirdPersonController* hero = controller.get()) hero->isFightingStarted = false;
}

void CombatScript::startTurn(const fc::Vec3& point) {
    const fc::Vec3 to = point - transform().position();
    // A point on the hero itself gives no direction, and a zero vector cannot be normalized, so no
    // new turn starts.
    if (glm::length(to) < 1e-4f) return;
    turnFrom_ = transform().rotation();
    turnTo_ = fc::lookRotation(glm::normalize(to));
    turn_.start(kTurnTime);
}

void CombatScript::startMove(const fc::Vec3& to, float duration) {
    // A move that interrupts another starts from where the hero is now, so there is no jump.
    moveFrom_ = transform().position();
    moveTo_ = to;
    move_.start(duration);
}

void CombatScript::stepRamps(float dt, float real) {
    // step() switches the ramp off on its last step but still returns a value, so the final
    // rotation is written before this branch goes quiet.
    if (turn_.on) transform().setRotation(glm::slerp(turnFrom_, turnTo_, turn_.step(dt, real)));
    if (move_.on) {
        transform().setPosition(glm::mix(moveFrom_, moveTo_, move_.step(dt, real)));
        // The ramp owns the position, so the body's velocity is zeroed on each step; otherwise
        // speed from before or from gravity would pull against the flight.
        if (ThirdPersonController* hero = controller.get())
            if (fc::Rigidbody* body = hero->rb.get()) body->setVelocity(fc::Vec3(0));
    }
    if (timeScale_.on) {
        const float v = glm::mix(timeScaleFrom_, timeScaleTo_, timeScale_.step(dt, real));
        // Goes through setTimeScale because this ramp keeps running in real time during a pause
        // and would otherwise end it.
        setTimeScale(v);
    }
    if (accel_.on) {
        const float v = accel_.step(dt, real);
        if (ThirdPersonController* hero = controller.get()) hero->acceleration = v;
    }
    if (shake_.on) {
        const float k = shake_.step(dt, real);
        if (fc::VirtualCamera* rig = shakeRig()) {
            rig->noise.amplitudeGain = glm::mix(shakeFromAmp_, shakeTo_, k);
            rig->noise.frequencyGain = glm::mix(shakeFromFreq_, shakeTo_, k);
        }
        // The ramp is off here only if the step above finished it. ResetShake then starts it again
        // for the fall, with the flag down, so the shake ends after that.
        if (!shake_.on && shakeResetNext_) ResetShake();
    }
}
