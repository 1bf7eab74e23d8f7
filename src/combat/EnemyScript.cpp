/*
 * Runs one melee or shooting enemy: it faces the hero, wanders, steps in, strikes, retreats, is
 * hit and dies. EnemyManager gives the SetAttack and SetRetreat orders, and the hero's combat
 * events bring the hits, counters and locks. Sequences set the state flags and `moveDirection`;
 * onFrame then turns the body, runs the stun and slide timers, and lets MoveStep carry out the
 * movement. The manager's loop waits on those flags, so a path that raises `isPreparingAttack`
 * relies on a later step to lower it.
 */
#include "combat/EnemyScript.h"

#include "combat/CombatScript.h"
#include "combat/EnemyDetection.h"
#include "combat/EnemyManager.h"
#include "hero/ThirdPersonController.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "world/DestructibleProp.h"

#include <cmath>

namespace {

// Seconds between the warning effect and the step forward, and also how long a shooter counts as
// preparing.
constexpr float kStepDelay = 0.2f;
constexpr float kStrikeLunge = 1;
constexpr float kStrikeLungeTime = 0.5f;
constexpr float kKnockBack = 0.5f;
constexpr float kKnockBackTime = 0.3f;
constexpr float kKnockBackDelay = 0.1f;
constexpr float kStunTime = 0.5f;
constexpr float kRetreatDelay = 1.4f;
constexpr float kRageCheckDelay = 2;
constexpr float kRageLength = 3;
constexpr float kRageStrikeEnd = 0.7f;
constexpr float kDamp = 0.2f;
constexpr float kThrowForce = 1000;
const char* const kTargetMarker = "targetMarker";

void stopEffect(fc::ParticleSystem* p) {
    if (p) p->stop(true);
}

// A uniform integer 0..rate-1 came out 0; a rate of 0 or less never does (it would divide).
bool oneIn(fc::Random& random, int32_t rate) {
    return rate > 0 && random.range(0, rate) == 0;
}

} // namespace

void EnemyType::describe(fc::RecordBuilder<EnemyType>& r) {
    r.field("isFighter", &EnemyType::isFighter);
    r.field("isShooter", &EnemyType::isShooter);
}

void EnemyScript::describe(fc::ClassBuilder<EnemyScript>& c) {
    using T = EnemyScript;
    c.field("enemyType", &T::enemyType);
    c.field("projectile", &T::projectile);
    c.field("shootPoint", &T::shootPoint);
    c.field("animator", &T::animator);
    c.field("playerCombat", &T::playerCombat);
    c.field("enemyManager", &T::enemyManager);
    c.field("enemyDetection", &T::enemyDetection);
    c.field("characterController", &T::characterController);
    c.field("health", &T::health);
    c.field("moveSpeed", &T::moveSpeed);
    c.field("moveDirection", &T::moveDirection);
    c.field("blockRate", &T::blockRate);
    c.field("rageRate", &T::rageRate);
    c.field("isPreparingAttack", &T::isPreparingAttack);
    c.field("isMoving", &T::isMoving);
    c.field("isRetreating", &T::isRetreating);
    c.field("isLockedTarget", &T::isLockedTarget);
    c.field("isStunned", &T::isStunned);
    c.field("isWaiting", &T::isWaiting);
    c.field("isBlocking", &T::isBlocking);
    c.field("isRageAttacking", &T::isRageAttacking);
    c.field("isValidToAttack", &T::isValidToAttack);
    c.field("islockedByHero", &T::islockedByHero);
    c.field("counterParticle", &T::counterParticle);
    c.field("blockParticles", &T::blockParticles);
    c.field("rageParticles", &T::rageParticles);
    c.field("PrepareShootAttackCoroutine", &T::PrepareShootAttackCoroutine);
    c.field("PrepareAttackCoroutine", &T::PrepareAttackCoroutine);
    c.field("RetreatCoroutine", &T::RetreatCoroutine);
    c.field("DamageCoroutine", &T::DamageCoroutine);
    c.field("MovementCoroutine", &T::MovementCoroutine);
    c.field("isDead", &T::isDead);
    c.field("currenthits", &T::currenthits);
    c.op("SetAttack", &T::SetAttack);
    c.op("SetRetreat", &T::SetRetreat);
    c.op("StopMoving", &T::StopMoving);
    c.op("PrepareAttack", &T::PrepareAttack);
    c.op("HitEvent", &T::HitEvent);
    c.op("FireProjectile", &T::FireProjectile);
    c.op("SetHeroIsAttacking", &T::SetHeroIsAttacking);
    // This name and CompleteRageAttack are also spelled out as strings in the delayed invoke
    // calls, so change them together.
    c.op("CheckRageAttack", &T::CheckRageAttack);
    c.op("CompleteRageAttack", &T::CompleteRageAttack);
    c.op("Attack", &T::Attack);
}

// ---- set-up ------------------------------------------------------------------------------

void EnemyScript::onCreate() {
    // The three events exist from construction; nothing else to make here.
}

void EnemyScript::onStart() {
    EnemyManager* manager = nullptr;
    if (GamePlayUI* ui = GamePlayUI::Instance())
        if (fc::GameObject* o = ui->enemyManager.get()) manager = o->getComponent<EnemyManager>();
    // The search of the whole scene is a fallback for when the UI is missing or names no manager.
    if (!manager) manager = engine().findFirst<EnemyManager>();
    if (manager) {
        enemyManager = manager->handleAs<EnemyManager>();
        manager->RegisterEnemy(this);
    } else {
        fc::logError("EnemyScript on " + gameObject().name + ": no EnemyManager in the scene");
    }
    fc::GameObject& self = gameObject();
    if (auto* a = self.getComponentInChildren<fc::Animator>())
        animator = a->handleAs<fc::Animator>();
    if (auto* cc = self.getComponent<fc::CharacterController>())
        characterController = cc->handleAs<fc::CharacterController>();
    // May find nobody; onFrame then keeps trying.
    findHero();
    MovementCoroutine = startSequence(EnemyMovement());
}

// The live hero's combat. A fighter switched on while the hero is hidden (in the plane of a
// plane opening) looks again each frame until the hero is back.
void EnemyScript::findHero() {
    CombatScript* combat = engine().findFirst<CombatScript>();
    if (!combat) return;
    playerCombat = combat->handleAs<CombatScript>();
    if (auto* d = combat->gameObject().getComponentInChildren<EnemyDetection>(true))
        enemyDetection = d->handleAs<EnemyDetection>();
    // `this` is the owner key that unsubscribe passes to RemoveListener. onFrame looks for a hero
    // just while `playerCombat` does not resolve, so the same hero does not get the listeners
    // twice.
    combat->OnHit.AddListener(this, [this](EnemyScript* e) { OnPlayerHit(e); });
    combat->OnCounterAttack.AddListener(this, [this](EnemyScript* e) { OnPlayerCounter(e); });
    combat->OnTrajectory.AddListener(this, [this](EnemyScript* e) { OnPlayerTrajectory(e); });
    subscribed_ = true;
}

// Destroyed without dying (frozen, burnt, unloaded): it leaves the hero's events and the
// manager's lists, so neither reaches a freed enemy. This is not a kill.
void EnemyScript::onDestroy() {
    leave();
}

// Burnt, broken or frozen by its replaceable prop: it is switched off for good, in place of
// its copy, so it leaves as a destroyed one does.
void EnemyScript::onDisable() {
    // An ordinary switch-off keeps the listeners and the manager's entry, so switching on again
    // needs no new registration.
    if (const auto* p = gameObject().getComponent<DestructibleProp>(); p && !p->whole()) leave();
}

void EnemyScript::leave() {
    unsubscribe();
    // A dead enemy was already taken off the lists by Death.
    if (EnemyManager* m = enemyManager.get(); m && !isDead) m->SetEnemyAvailiability(this, false);
}

void EnemyScript::unsubscribe() {
    // Both onDisable and onDestroy can lead here, so the flag makes the second call do nothing.
    if (!subscribed_) return;
    subscribed_ = false;
    if (CombatScript* combat = playerCombat.get()) {
        combat->OnHit.RemoveListener(this);
        combat->OnCounterAttack.RemoveListener(this);
        combat->OnTrajectory.RemoveListener(this);
    }
}

// ---- queries -----------------------------------------------------------------------------

fc::Vec3 EnemyScript::heroPosition() const {
    // Without a hero this returns the enemy's own position, which makes heroDistance 0 and the
    // direction to the hero zero.
    const CombatScript* c = playerCombat.get();
    return c ? c->transform().position() : transform().position();
}

float EnemyScript::heroDistance() const {
    return glm::length(heroPosition() - transform().position());
}

bool EnemyScript::IsValide() const {
    // The handle must be tested too: with no hero the distance is 0, which would pass as in range.
    return playerCombat && heroDistance() < kValidRange;
}

bool EnemyScript::heroBusy() const {
    const CombatScript* c = playerCombat.get();
    return c && (c->isCountering || c->isAttackingEnemy);
}

// ---- each frame --------------------------------------------------------------------------

void EnemyScript::onFrame() {
    if (isDead) return;
    if (!playerCombat) findHero();
    if (playerCombat) {
        fc::Vec3 at = heroPosition();
        // Levelling the hero's height to its own keeps the enemy upright on slopes and steps.
        at.y = transform().position().y;
        const fc::Vec3 to = at - transform().position();
        if (glm::length(to) > 1e-4f) transform().setRotation(fc::lookRotation(glm::normalize(to)));
    }
    // The turn comes first because a slide starting now and a step back both use the facing.
    // Timers then run before movement.
    stepTimers(time().deltaTime);
    MoveStep(time().deltaTime);
}

void EnemyScript::MoveStep(float dt) {
    const bool forward = moveDirection.z > 0.5f, back = moveDirection.z < -0.5f;
    const bool sideways = std::abs(moveDirection.x) > 0.5f;
    moveSpeed = forward ? kStepInSpeed : back ? 2.0f : 1.0f;
    if (fc::Animator* a = animator.get()) {
        const float moving = isMoving ? 1.0f : 0.0f;
        // Works out as speed relative to the step-in speed: forward gives 1, back gives -2 /
        // kStepInSpeed, and sideways or standing gives 0.
        a->setFloat("InputMagnitude", moveDirection.z * moving / (kStepInSpeed / moveSpeed), kDamp,
                    dt);
        a->setBool("Strafe", sideways);
        a->setFloat("StrafeDirection", sideways ? (moveDirection.x > 0 ? 1.0f : -1.0f) : 0.0f,
                    kDamp, dt);
    }
    // The animator is fed before this return so that its damped values can settle to 0 while the
    // enemy stands.
    if (!isMoving) return;
    fc::Vec3 d = heroPosition() - transform().position();
    d.y = 0;
    d = fc::normalizedOrZero(d);
    fc::Vec3 dir{0};
    float speed = moveSpeed;
    if (sideways) {
        // A quarter turn of the direction to the hero, so the enemy circles. With the hero along
        // +z, d is (0, 0, 1): x = 1 moves it along +x and x = -1 along -x.
        dir = fc::Vec3(d.z, 0, -d.x) * (moveDirection.x > 0 ? 1.0f : -1.0f);
        speed /= 1.5f;
    } else if (forward) {
        dir = d;
    } else if (back) {
        // The facing still gives a way out when the enemy stands on the hero's spot, where d is
        // zero.
        dir = -transform().forward();
    }
    if (fc::CharacterController* cc = characterController.get(); cc && cc->enabled())
        cc->Move(dir * speed * dt);
    else
        transform().translate(dir * speed * dt);

    if (!isPreparingAttack || heroDistance() >= kStrikeReach) return;
    // Stopping first makes the strike happen once, as the next frame returns at the `isMoving`
    // test. `isPreparingAttack` stays up until HitEvent lowers it.
    StopMoving();
    // A rage strike goes ahead even when the hero is busy.
    if (isRageAttacking) {
        Attack();
        invoke("CompleteRageAttack", kRageStrikeEnd);
    } else if (heroBusy()) {
        // Gives the strike up. Lowering the flag also releases the manager's loop, which then
        // orders the retreat.
        PrepareAttack(false);
    } else {
        Attack();
    }
}

// ---- sequences ---------------------------------------------------------------------------

fc::WaitUntil EnemyScript::untilWaiting() {
    return fc::WaitUntil{[this] { return isWaiting; }};
}

fc::WaitUntil EnemyScript::untilHeroBeyond(float distance) {
    return fc::WaitUntil{[this, distance] { return heroDistance() > distance; }};
}

fc::Sequence EnemyScript::EnemyMovement() {
    for (;;) {
        co_await untilWaiting();
        // A new choice each second while waiting: half the time it stands, a quarter it goes one
        // way and a quarter the other.
        if (engine().random().range(0, 2) == 0) {
            isMoving = true;
            moveDirection =
                engine().random().range(0, 2) == 0 ? fc::Vec3(1, 0, 0) : fc::Vec3(-1, 0, 0);
        } else {
            StopMoving();
        }
        co_await fc::WaitSeconds{1};
    }
}

fc::Sequence EnemyScript::PrepareAttackSequence() {
    // The flag goes up before the delay because the manager's loop, right after SetAttack, waits
    // for it to fall.
    PrepareAttack(true);
    co_await fc::WaitSeconds{kStepDelay};
    isMoving = true;
    moveDirection = fc::Vec3(0, 0, 1);
}

fc::Sequence EnemyScript::PrepareShootSequence() {
    isPreparingAttack = true;
    PrepareAttack(true);
    if (fc::Animator* a = animator.get()) a->setTrigger("Shoot");
    co_await fc::WaitSeconds{kStepDelay};
    // A shooter does not step in, so time alone ends its preparation. The warning effect runs on
    // until a PrepareAttack(false), such as the one in SetRetreat.
    isPreparingAttack = false;
}

fc::Sequence EnemyScript::RetreatSequence() {
    co_await fc::WaitSeconds{kRetreatDelay};
    OnRetreat.Invoke(this);
    isRetreating = true;
    isMoving = true;
    moveDirection = fc::Vec3(0, 0, -1);
    // Backs away until the hero is farther off than kRetreatUntil, however long that takes.
    co_await untilHeroBeyond(kRetreatUntil);
    isRetreating = false;
    StopMoving();
    isWaiting = true;
    // The old wandering loop is stopped before the new one starts, so two do not fight over
    // `moveDirection`.
    stopSequence(MovementCoroutine);
    MovementCoroutine = startSequence(EnemyMovement());
}

// The stun and the two slides are timers of the frame hook, so a hit allocates nothing.
void EnemyScript::startStun() {
    isStunned = true;
    stunLeft_ = kStunTime;
    // No sequence stands behind this number; it goes up by one with every stun.
    ++DamageCoroutine;
}

// A negative `by` slides backwards. There is one set of slide fields, so a new slide replaces the
// one under way.
void EnemyScript::startSlide(float by, float seconds, float delay) {
    slideBy_ = by;
    slideDelay_ = delay;
    slide_.start(seconds);
}

void EnemyScript::stepTimers(float dt) {
    // The flag drops in the frame the time runs out. Once `stunLeft_` is 0 this line leaves the
    // flag alone.
    if (stunLeft_ > 0 && (stunLeft_ -= dt) <= 0) isStunned = false;
    if (!slide_.on) return;
    if (slideDelay_ > 0) {
        slideDelay_ -= dt;
        if (slideDelay_ > 0) return;
        slideDelay_ = 0;
        // The ends are fixed when the delay is over, not when the hit lands. A knock-back of -0.5
        // from z = 4, facing +z, ends at z = 3.5.
        slideFrom_ = transform().position();
        slideTo_ = slideFrom_ + transform().forward() * slideBy_;
    } else if (slide_.elapsed == 0) {
        // Without a delay the ends are taken on the first step, while nothing has elapsed yet.
        slideFrom_ = transform().position();
        slideTo_ = slideFrom_ + transform().forward() * slideBy_;
    }
    transform().setPosition(glm::mix(slideFrom_, slideTo_, slide_.step(dt, dt)));
}

// ---- group loop's orders -----------------------------------------------------------------

void EnemyScript::startStepIn() {
    // Holds EnemyMovement at its next wait, so wandering does not overwrite the step-in direction.
    isWaiting = false;
    stopSequence(PrepareAttackCoroutine);
    PrepareAttackCoroutine = startSequence(PrepareAttackSequence());
}

void EnemyScript::SetAttack() {
    if (isDead || !isActiveAndEnabled()) return;
    // With both flags set the enemy acts as a fighter; with neither, the order does nothing.
    if (enemyType.isFighter) {
        startStepIn();
    } else if (enemyType.isShooter) {
        isWaiting = false;
        stopSequence(PrepareShootAttackCoroutine);
        PrepareShootAttackCoroutine = startSequence(PrepareShootSequence());
    }
}

void EnemyScript::SetRetreat() {
    // Whatever was going on is stopped even if the enemy is switched off; just the new sequence
    // needs it active.
    StopEnemyCoroutines();
    if (!gameObject().activeInHierarchy() || !isActiveAndEnabled()) return;
    RetreatCoroutine = startSequence(RetreatSequence());
}

void EnemyScript::StopEnemyCoroutines() {
    PrepareAttack(false);
    if (isRetreating) stopSequence(RetreatCoroutine);
    stopSequence(PrepareAttackCoroutine);
    stunLeft_ = 0; // a stopped stun leaves the flag as it was
    // Wandering stopped here comes back at the end of RetreatSequence.
    stopSequence(MovementCoroutine);
}

void EnemyScript::StopMoving() {
    isMoving = false;
    moveDirection = fc::Vec3(0);
    if (fc::CharacterController* cc = characterController.get(); cc && cc->enabled())
        cc->Move(fc::Vec3(0));
}

void EnemyScript::PrepareAttack(bool active) {
    if (active) {
        isPreparingAttack = true;
        if (fc::ParticleSystem* p = counterParticle.get()) p->play();
        return;
    }
    // The shared way out of an attack, used after a blow, a counter, a hit or a lock. It can be
    // called when no attack is being prepared.
    isPreparingAttack = false;
    StopMoving();
    stopEffect(counterParticle.get());
    stopEffect(rageParticles.get());
}

// ---- strikes -----------------------------------------------------------------------------

void EnemyScript::Attack() {
    // Starts the lunge and the animation; the damage is left to HitEvent.
    startSlide(kStrikeLunge, kStrikeLungeTime, 0);
    if (fc::Animator* a = animator.get()) a->setTrigger("AirPunch");
}

void EnemyScript::HitEvent() {
    // The hero may have begun an attack or counter since the strike started, so this is tested
    // again at the moment of the blow.
    if (CombatScript* c = playerCombat.get(); c && !heroBusy()) c->DamageEvent();
    // Done whether or not the blow landed, because the manager's loop is waiting for the flag to
    // fall.
    PrepareAttack(false);
}

void EnemyScript::FireProjectile() {
    if (!projectile) {
        fc::logError("EnemyScript on " + gameObject().name + ": FireProjectile with no projectile");
        return;
    }
    const fc::GameObject* point = shootPoint.get();
    const fc::Vec3 from = point ? point->transform().position() : transform().position();
    fc::GameObject* shot = engine().instantiate(projectile, from, fc::Quat(1, 0, 0, 0));
    if (!shot) return;
    // Aims one unit above the hero's position. From (0, 1, 0) at a hero at (0, 0, 5) the direction
    // is (0, 0, 1), level.
    const fc::Vec3 to = fc::normalizedOrZero(heroPosition() + fc::Vec3(0, 1, 0) - from);
    if (auto* body = shot->getComponent<fc::Rigidbody>())
        body->AddForce(to * kThrowForce, fc::ForceMode::Force);
}

// ---- the hero's events -------------------------------------------------------------------

void EnemyScript::OnPlayerTrajectory(EnemyScript* target) {
    // Every subscribed enemy hears the event, so each one checks whether it is meant.
    if (target != this) return;
    StopEnemyCoroutines();
    // Keeps the manager's loop from ordering this enemy to attack while the hero is on the way.
    isLockedTarget = true;
    PrepareAttack(false);
    StopMoving();
    // The guard roll comes as the hero starts flying at this enemy.
    SetHeroIsAttacking();
}

void EnemyScript::OnPlayerCounter(EnemyScript* target) {
    if (target == this) PrepareAttack(false);
}

void EnemyScript::OnPlayerHit(EnemyScript* target) {
    // A hit on any enemy clears this on all listeners; a null target leaves it as it was.
    if (target) islockedByHero = false;
    if (target != this) return;
    // A guard absorbs one hit, with no loss of health and no stun, and is then used up.
    if (isBlocking) {
        isBlocking = false;
        if (fc::Animator* a = animator.get()) a->setBool("IsBlocking", false);
        stopEffect(blockParticles.get());
        return;
    }
    StopEnemyCoroutines();
    // Must follow StopEnemyCoroutines, which sets the stun time to 0 and would cancel a stun
    // started earlier.
    startStun();
    if (EnemyDetection* d = enemyDetection.get()) d->SetCurrentTarget(nullptr);
    isLockedTarget = false;
    // Listeners are called before the health drops, so they still read the old value.
    OnDamage.Invoke(this);

    health -= 1;
    if (health <= 0) {
        Death();
        return;
    }
    if (fc::Animator* a = animator.get()) a->setTrigger("Hit");
    // The minus sign pushes the enemy back from the way it faces, half a unit in 0.3 s after a 0.1
    // s pause.
    startSlide(-kKnockBack, kKnockBackTime, kKnockBackDelay);
    if (rageRate > 0) invoke("CheckRageAttack", kRageCheckDelay);
    StopMoving();
}

void EnemyScript::SetHeroIsAttacking() {
    islockedByHero = true;
    // A rate of 4 draws 0 to 3 and blocks on 0, one time in four. A rate of 1 blocks every time,
    // and 0 or less does not block.
    isBlocking = oneIn(engine().random(), blockRate);
    if (fc::Animator* a = animator.get()) a->setBool("IsBlocking", isBlocking);
    if (isBlocking)
        if (fc::ParticleSystem* p = blockParticles.get()) p->play();
}

// ---- rage --------------------------------------------------------------------------------

void EnemyScript::CheckRageAttack() {
    if (isDead) return;
    isRageAttacking = oneIn(engine().random(), rageRate);
    if (!isRageAttacking) return;
    if (fc::ParticleSystem* p = rageParticles.get()) p->play();
    // Rage steps in on its own, outside the manager's turns and whatever the enemy's type.
    startStepIn();
    // Ends the rage after 3 s even if the hero is not reached; a strike in MoveStep schedules its
    // own end.
    invoke("CompleteRageAttack", kRageLength);
}

void EnemyScript::CompleteRageAttack() {
    // Lowered first, since the manager's loop also waits on this flag. The retreat then leads back
    // to wandering.
    isRageAttacking = false;
    PrepareAttack(false);
    SetRetreat();
}

// ---- death -------------------------------------------------------------------------------

void EnemyScript::Death() {
    // A second call returns here, so the kill is reported once.
    if (isDead) return;
    // Raised early because it ends the manager's waits on this enemy and stops further work in
    // onFrame.
    isDead = true;
    StopEnemyCoroutines();
    // Also ends what StopEnemyCoroutines may leave running, such as a shot being prepared or a
    // retreat still in its delay.
    stopAllSequences();
    // Drops a pending rage check or rage end, which would otherwise act on a dead enemy.
    cancelInvokes();
    if (EventManager* hub = EventManager::Instance()) hub->EnemyIsKilled();
    if (fc::CharacterController* cc = characterController.get()) cc->setEnabled(false);
    // Straight into the death state: a body struck down mid-strike must not fire the rest of
    // its strike clip's events at a disabled script.
    if (fc::Animator* a = animator.get()) {
        a->setTrigger("Death");
        if (a->hasController()) a->play("Death");
    }
    // Called directly, because `leave` skips the manager once `isDead` is set.
    if (EnemyManager* m = enemyManager.get()) m->SetEnemyAvailiability(this, false);
    if (fc::GameObject* marker = gameObject().child(kTargetMarker)) marker->setActive(false);
    // Just this script is switched off; the object stays, so the death animation can play.
    setEnabled(false);
}
