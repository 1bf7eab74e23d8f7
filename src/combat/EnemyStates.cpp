/*
 * Runs an enemy from its first hit through chase, attack and death. A hit goes through hit(),
 * which makes the enemy hostile by way of Init and lowers health; death is decided later, in
 * onFrame. Each frame, unless a hero power holds it, onFrame picks the fight or shooting routine;
 * both first call faceTarget, then choose stop or chase by distance. The fields isinitialized,
 * heroPower, delayInDead and attackStarted gate these steps, and timed calls clear some of them.
 * OnReset puts the traffic state back so that the same object can be hit and turned hostile again.
 */
#include "combat/EnemyStates.h"

#include "audio/SoundManager.h"
#include "combat/EnemyGun.h"
#include "combat/EnemyTarget.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/NpcDamageDealer.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "world/DestructibleProp.h"

namespace {

// The damage face's hit: a bullet's, 20 of type 1, thrown toward the hero.
constexpr float kFaceDamage = 20;
// From 100 health, four bullet hits that get past the cool-down bring it to 0: 75, 50, 25, 0.
constexpr float kBulletDamage = 25;
// Children that only a walking pedestrian shows (hidden while hostile).
constexpr size_t kFirstTrafficExtra = 3;
// One lower than the index above, so a reset also shows child 2, which Init leaves alone.
constexpr size_t kFirstResetShown = 2;

// Does nothing for an empty handle, and calls setEnabled only when the state really changes.
template <class T>
void switchOn(const fc::Handle<T>& h, bool on) {
    if (T* c = h.get(); c && c->enabled() != on) c->setEnabled(on);
}

} // namespace

// The Reset names at the end are also the strings passed to invoke in this file, so a rename has
// to change both places.
void EnemyStates::describe(fc::ClassBuilder<EnemyStates>& c) {
    using T = EnemyStates;
    c.field("health", &T::health);
    c.field("isInvicible", &T::isInvicible);
    c.field("isDead", &T::isDead);
    c.field("isinitialized", &T::isinitialized);
    c.field("anim", &T::anim);
    c.field("enTarget", &T::enTarget);
    c.field("canMove", &T::canMove);
    c.field("rigid", &T::rigid);
    c.field("target", &T::target);
    c.field("distance", &T::distance);
    c.field("runSpeed", &T::runSpeed);
    c.field("agent", &T::agent);
    c.field("deadBody", &T::deadBody);
    c.field("delta", &T::delta);
    c.field("damageCoolDown", &T::damageCoolDown);
    c.field("pControl", &T::pControl);
    c.field("tsTraffic", &T::tsTraffic);
    c.field("follow", &T::follow);
    c.field("attacking", &T::attacking);
    c.field("attackStarted", &T::attackStarted);
    c.field("handColliders", &T::handColliders);
    c.field("legsCollides", &T::legsCollides);
    c.field("enemyProfile", &T::enemyProfile);
    c.field("canMoveAnim", &T::canMoveAnim);
    c.field("delayInDead", &T::delayInDead);
    c.field("gunE", &T::gunE);
    c.field("heroPower", &T::heroPower);
    c.field("isPedestrain", &T::isPedestrain);
    c.field("followDistance", &T::followDistance);
    c.field("shootingDistance", &T::shootingDistance);
    c.field("deadWay", &T::deadWay);
    // DoDamge is overloaded, so the op binds to a wrapper without arguments. The wrapper passes 0,
    // yet the hit still costs 20 because the float overload ignores its amount.
    c.op("DoDamge", &T::doDamgeOp);
    c.op("EnableRagdoll", &T::EnableRagdoll);
    c.op("FightSystem", &T::FightSystem);
    c.op("ShootingSystem", &T::ShootingSystem);
    c.op("BulletDamage", &T::BulletDamage);
    c.op("PowerStarted", &T::PowerStarted);
    c.op("EnemyReactionPower", &T::EnemyReactionPower);
    c.op("DoPowerAnim", &T::DoPowerAnim);
    c.op("OnReset", &T::OnReset);
    c.op("Init", &T::Init);
    c.op("CloseAnimator", &T::CloseAnimator);
    c.op("StartAttacking", &T::StartAttacking);
    c.op("StartPunch", &T::StartPunch);
    c.op("StartKick", &T::StartKick);
    c.op("StartShooting", &T::StartShooting);
    c.op("OpenDamageColliders", &T::OpenDamageColliders);
    c.op("CloseDamageColliders", &T::CloseDamageColliders);
    c.op("EnableHandDamage", &T::EnableHandDamage);
    c.op("DisableHandDamage", &T::DisableHandDamage);
    c.op("EnableLegsDamage", &T::EnableLegsDamage);
    c.op("DisableLegsDamage", &T::DisableLegsDamage);
    c.op("ResetDelayInDead", &T::ResetDelayInDead);
    c.op("ResetDamage", &T::ResetDamage);
    c.op("ResetActionBool", &T::ResetActionBool);
}

// ---- set-up --------------------------------------------------------------------------------

void EnemyStates::onStart() {
    // The attack checks only wait while this is above 0, so -1 means no wait is running; Init
    // replaces it with the first attack delay.
    attackStarted = -1;
    health = 100;
    if (!anim)
        if (auto* a = gameObject().getComponent<fc::Animator>()) anim = a->handleAs<fc::Animator>();
    if (!rigid)
        if (auto* r = gameObject().getComponent<fc::Rigidbody>())
            rigid = r->handleAs<fc::Rigidbody>();
    // The walking settings must be read before Init runs, because setWalkingBody(false) overwrites
    // them and OnReset later needs them back.
    if (const fc::Rigidbody* rb = rigid.get()) {
        walkingKinematic_ = rb->isKinematic;
        walkingGravity_ = rb->useGravity;
    }
    if (const auto* capsule = gameObject().getComponent<fc::CapsuleCollider>())
        walkingTrigger_ = capsule->isTrigger;
    // An enemy that starts hostile skips the search for the traffic components, and Init in turn
    // skips its hand-over since isinitialized is already true.
    if (isinitialized) {
        Init();
        return;
    }
    if (!pControl)
        if (auto* w = gameObject().getComponent<fc::TrafficWalker>())
            pControl = w->handleAs<fc::TrafficWalker>();
    if (!tsTraffic)
        if (auto* a = gameObject().getComponent<fc::TrafficAgent>())
            tsTraffic = a->handleAs<fc::TrafficAgent>();
}

// Prepares the chase. Taking the body out of the traffic depends on isinitialized still being
// false here, so a caller that makes the enemy hostile has to set the flag after this call, as
// hit() does.
void EnemyStates::Init() {
    attackStarted = kFirstAttackDelay;
    if (!isinitialized) {
        switchOn(pControl, false);
        switchOn(tsTraffic, false);
        showExtras(false, kFirstTrafficExtra);
        setWalkingBody(false);
    }
    if (fc::Animator* a = anim.get()) {
        a->setInteger("Speed", 0);
        a->setInteger("AngularSpeed", 0);
        a->setInteger("Direction", 0);
        a->applyRootMotion = false;
    }
    // When no tagged object is found the previous target is kept; with none at all, faceTarget
    // returns false and the enemy stays idle.
    if (fc::GameObject* p = engine().findWithTag("Player")) target = p->handle();
    chase_.reset();
    if (EnemyTarget* t = enTarget.get()) t->Init(*this);
}

// Out of the traffic the body is the physics' to move, solid and falling; the walker moves
// it by hand through the traffic.
void EnemyStates::setWalkingBody(bool walking) {
    if (fc::Rigidbody* rb = rigid.get()) {
        // Leaving the traffic gives kinematic off and gravity on whatever was stored; returning to
        // it gives exactly the stored values.
        rb->isKinematic = walking && walkingKinematic_;
        rb->useGravity = !walking || walkingGravity_;
    }
    if (auto* capsule = gameObject().getComponent<fc::CapsuleCollider>()) {
        const bool trigger = walking && walkingTrigger_;
        if (capsule->isTrigger != trigger) {
            capsule->isTrigger = trigger;
            capsule->markChanged();
        }
    }
}

// Switches children from index `from` up to 4, or up to 5 when there are more than five. With 8
// children and from = 3 that is 3, 4 and 5; with 4 children only 3.
void EnemyStates::showExtras(bool on, size_t from) {
    const size_t n = gameObject().transform().children().size();
    const size_t to = n > 5 ? 6 : 5;
    for (size_t i = from; i < to && i < n; ++i)
        if (fc::GameObject* c = gameObject().child(i); c && c->activeSelf() != on) c->setActive(on);
}

// ---- each frame ----------------------------------------------------------------------------

void EnemyStates::onFrame() {
    // A hero power suspends movement and attacks, but the death check below still runs, so a power
    // can kill a held enemy.
    if (!heroPower) {
        // Read before the fight routines, because chase uses this copy to decide whether the body
        // may move in this frame.
        if (fc::Animator* a = anim.get()) canMoveAnim = a->getBool("canMove");
        if (enemyProfile.canFight)
            FightSystem();
        else if (enemyProfile.canShoot)
            ShootingSystem();
    }
    delta = engine().time().deltaTime;
    // Death waits while a knock-down is playing. isDead is set before EnableRagdoll because that
    // call may run OnReset, which clears it; the other order would leave a recycled pedestrian
    // marked dead.
    if (health <= 0 && !isDead && !delayInDead) {
        isDead = true;
        EnableRagdoll();
    }
}

// Counts the attack wait down before any early return, so it also runs out while there is no
// target. Callers may use distance only after a true result.
bool EnemyStates::faceTarget() {
    if (attackStarted > 0) attackStarted -= engine().time().deltaTime;
    const fc::GameObject* t = target.get();
    if (!t || isDead || !isinitialized) return false;
    const fc::Vec3 me = transform().position();
    const fc::Vec3 to = t->transform().position();
    // This distance includes height, unlike the heading below. A hero 1 m away and 2 m higher is
    // about 2.24 m off, beyond the 1.5 m strike range, so a fighter keeps chasing.
    distance = glm::distance(me, to);
    // Only the heading turns: a target above or below never tips the body.
    if (const fc::Vec3 look = fc::normalizedOrZero({to.x - me.x, 0, to.z - me.z});
        look != fc::Vec3(0))
        transform().setRotation(fc::lookRotation(look));
    return true;
}

// Halts the body but keeps its vertical speed, so a falling enemy goes on falling. Setting
// attacking here is what lets StartAttacking and StartShooting pass their first check.
void EnemyStates::stop(bool attack) {
    if (fc::Rigidbody* rb = rigid.get()) rb->setVelocity({0, rb->velocity().y, 0});
    follow = false;
    attacking = true;
    canMoveAnim = false;
    if (fc::Animator* a = anim.get()) {
        a->setFloat("Speed", 0);
        a->setBool("canMove", false);
        a->setBool("FightIdle", true);
    }
    if (attack) StartAttacking();
}

// Turns toward the route and runs. This heading replaces the straight look at the hero that
// faceTarget has just set.
void EnemyStates::chase() {
    follow = true;
    attacking = false;
    if (fc::Animator* a = anim.get()) {
        a->applyRootMotion = false;
        a->setFloat("Speed", kChaseAnimSpeed);
        a->setBool("FightIdle", false);
    }
    const fc::GameObject* t = target.get();
    if (!t) return;
    // Along the streets: the next corner of a route on the navigation mesh, facing the run.
    const fc::Vec3 dir =
        chase_.heading(engine(), transform().position(), t->transform().position());
    if (dir != fc::Vec3(0)) transform().setRotation(fc::lookRotation(dir));
    // stop and BulletDamage lower this flag, so after either one the body only turns until the
    // animator's canMove is true again.
    if (!canMoveAnim) return;
    if (fc::Rigidbody* rb = rigid.get())
        rb->setVelocity({dir.x * runSpeed, rb->velocity().y, dir.z * runSpeed});
}

void EnemyStates::FightSystem() {
    if (!faceTarget()) return;
    if (distance <= kStrikeRange)
        stop(true);
    else
        chase();
}

void EnemyStates::ShootingSystem() {
    if (!faceTarget()) return;
    EnemyGun* gun = gunE.get();
    if (distance <= shootingDistance) {
        // stop comes first because StartShooting returns at once unless attacking is set.
        stop(false);
        if (gun) gun->isInRange = true;
        StartShooting();
        return;
    }
    chase();
    if (gun) gun->isInRange = false;
    // A shooter on the run does not hold its aim.
    if (fc::Animator* a = anim.get()) a->setBool("Shoot", false);
}

// ---- attacks -------------------------------------------------------------------------------

// An attack may start once the wait has run out; at exactly 0 too, or a countdown that
// lands on 0 would never let it strike again.
void EnemyStates::StartAttacking() {
    if (!attacking || attackStarted > 0) return;
    // Keep the draw as written: 1 or 2.
    if (engine().random().range(1, 3) == 2)
        StartKick(2);
    else
        StartPunch(1);
}

// Restarts the one-second wait and shows the animator the attack number. The number returns to 0
// after 0.25 s, well before the next strike can set it again.
void EnemyStates::StartPunch(int32_t val) {
    attackStarted = kStrikeInterval;
    if (fc::Animator* a = anim.get()) a->setInteger("FightIndex", val);
    invoke("ResetActionBool", kFightIndexShown);
}

// Shares the punch's timing and reset; only the index given to the animator differs, 2 instead of
// 1.
void EnemyStates::StartKick(int32_t val) {
    StartPunch(val);
}

void EnemyStates::ResetActionBool() {
    if (fc::Animator* a = anim.get()) a->setInteger("FightIndex", 0);
}

// Unlike StartPunch this starts no new wait, so once the delay from Init is over Shoot is set on
// every frame in range, until ShootingSystem clears it for a chase.
void EnemyStates::StartShooting() {
    if (!attacking || attackStarted > 0) return;
    if (fc::Animator* a = anim.get()) a->setBool("Shoot", true);
}

// ---- damage --------------------------------------------------------------------------------

void EnemyStates::DoDamge(float) {
    // Goes without starting a cool-down, so hits in quick succession all count: five of them take
    // 100 health to 0. A cool-down already started by a bullet still blocks it.
    DoDamageBullet(kFaceDamage, 1, 0);
}

void EnemyStates::DoDamge(float v, int32_t type, int32_t Deadway) {
    hit(v, type, Deadway, true);
}

void EnemyStates::DoDamageBullet(float v, int32_t type, int32_t Deadway) {
    hit(v, type, Deadway, false);
}

// Common path of all hits. The throw direction and the switch to hostile come before the cool-down
// check, so even a hit that costs no health updates them.
void EnemyStates::hit(float v, int32_t type, int32_t Deadway, bool withCoolDown) {
    deadWay = Deadway;
    if (!isinitialized) {
        Init();
        isinitialized = true;
    }
    if (damageCoolDown) return;
    // Closes the gate for one second: a second bullet 0.4 s after the first takes no health, one
    // after 1.2 s does.
    if (withCoolDown) damageCoolDown = true;
    if (SoundManager* s = SoundManager::Instance()) s->PlayKickHit();
    isInvicible = true;
    health -= v;
    if (type == 2)
        knockDown();
    else if (type == 1)
        if (fc::Animator* a = anim.get()) a->play("damage_2");
    // Comes last so that it overrides the false set by Init or BulletDamage; chase turns root
    // motion off again.
    if (fc::Animator* a = anim.get()) a->applyRootMotion = true;
    if (withCoolDown) invoke("ResetDamage", kDamageCoolDown);
}

// Holds death back for 1.2 s while the fall plays. Clearing isinitialized makes faceTarget return
// false, which stops chase and attacks; the next hit runs Init again, with a new first attack
// delay.
void EnemyStates::knockDown() {
    delayInDead = true;
    if (fc::Animator* a = anim.get()) a->play("FLANK_Y");
    invoke("ResetDelayInDead", kKnockDownSeconds);
    isinitialized = false;
}

void EnemyStates::ResetDelayInDead() {
    delayInDead = false;
}

void EnemyStates::ResetDamage() {
    damageCoolDown = false;
}

// Init makes a trigger capsule solid, so bullets can arrive as trigger events while the enemy
// walks and as contacts once it is hostile. Both lead to the same damage.
void EnemyStates::onTriggerEnter(fc::Collider& other) {
    if (other.gameObject().compareTag("Bullet")) BulletDamage();
}

void EnemyStates::onContactEnter(const fc::Contact& contact) {
    if (contact.gameObject && contact.gameObject->compareTag("Bullet")) BulletDamage();
}

// The animations and the movement stop happen even when the cool-down swallows the damage.
void EnemyStates::BulletDamage() {
    if (fc::Animator* a = anim.get()) {
        a->applyRootMotion = false;
        a->play("damage_1");
        a->play("Wait");
    }
    DoDamge(kBulletDamage, 1, 1);
    deadWay = 1;
    canMoveAnim = false;
    if (fc::Animator* a = anim.get()) a->setBool("canMove", false);
}

// ---- hero powers ---------------------------------------------------------------------------

void EnemyStates::PowerStarted() {
    heroPower = true;
    if (fc::Rigidbody* rb = rigid.get()) rb->setVelocity(fc::Vec3(0));
    follow = attacking = false;
    if (fc::Animator* a = anim.get()) {
        a->setFloat("Speed", 0);
        a->setBool("canMove", false);
        a->setBool("FightIdle", true);
    }
}

void EnemyStates::EnemyReactionPower() {
    startSequence(ReactionPower());
}

fc::Sequence EnemyStates::ReactionPower() {
    PowerStarted();
    co_await fc::WaitSeconds{0.01f};
    knockDown();
    // The damage lands only after the fall. Taking 100 from a full 100 leaves 0, and onFrame then
    // handles the death once delayInDead is clear.
    co_await fc::WaitSeconds{kKnockDownSeconds};
    health -= kPowerDamage;
}

void EnemyStates::DoPowerAnim() {
    if (fc::Animator* a = anim.get()) {
        a->play("FLANK_Y");
        a->applyRootMotion = true;
    }
    health -= kPowerDamage;
    switchOn(agent, false);
    // With the capsule off nothing would hold a falling body up, so gravity goes off together with
    // it.
    if (fc::Rigidbody* rb = rigid.get()) rb->useGravity = false;
    if (auto* capsule = gameObject().getComponent<fc::CapsuleCollider>())
        capsule->setEnabled(false);
    // Set here directly, so the check in onFrame does not call EnableRagdoll and the animated body
    // stays in place.
    isDead = true;
}

// ---- death and reuse -----------------------------------------------------------------------

void EnemyStates::EnableRagdoll() {
    // The flag is true for deadWay 0, from the damage face, and 1, from a bullet; the initial -1
    // gives false.
    if (auto* prop = gameObject().getComponent<DestructibleProp>())
        prop->InstantiatePrefabWithUpForce(deadWay == 0 || deadWay == 1);
    // The reset runs before the object is deactivated, so it is already a walking pedestrian when
    // it is activated again.
    if (isPedestrain) OnReset();
    gameObject().setActive(false);
}

// Without a traffic walker there is nothing to return to, so health and isDead stay as they were
// at death.
void EnemyStates::OnReset() {
    if (!pControl) return;
    health = 100;
    isDead = isinitialized = isInvicible = heroPower = false;
    attackStarted = -1;
    if (fc::Animator* a = anim.get()) a->applyRootMotion = true;
    setWalkingBody(true);
    switchOn(pControl, true);
    switchOn(tsTraffic, true);
    showExtras(true, kFirstResetShown);
    chase_.reset();
}

void EnemyStates::CloseAnimator() {
    if (fc::Animator* a = anim.get()) a->setEnabled(false);
    setEnabled(false);
}

// ---- damage colliders ----------------------------------------------------------------------

void EnemyStates::setColliders(const std::vector<fc::Handle<fc::GameObject>>& set, bool on) {
    // Empty handles in the list are skipped. The dealt flag is cleared only when opening, not when
    // closing.
    for (const auto& h : set)
        if (fc::GameObject* o = h.get()) {
            if (o->activeSelf() != on) o->setActive(on);
            // Each strike may hit once, even when the colliders were left open.
            if (auto* d = on ? o->getComponent<fc::NpcDamageDealer>() : nullptr) d->dealt = false;
        }
}

void EnemyStates::EnableHandDamage() {
    setColliders(handColliders, true);
}
void EnemyStates::DisableHandDamage() {
    setColliders(handColliders, false);
}
void EnemyStates::EnableLegsDamage() {
    setColliders(legsCollides, true);
}
void EnemyStates::DisableLegsDamage() {
    setColliders(legsCollides, false);
}
void EnemyStates::OpenDamageColliders() {
    EnableHandDamage();
    EnableLegsDamage();
}
void EnemyStates::CloseDamageColliders() {
    DisableHandDamage();
    DisableLegsDamage();
}
