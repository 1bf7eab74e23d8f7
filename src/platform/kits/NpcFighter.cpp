/*
 * Runs a fighter's whole decision once a frame: count the timers down, turn to the target, chase
 * or hold, then strike or fire. onStart() resolves the handles that onFrame() reads, and the
 * movement goes through move(), which also feeds the animator's speed. A strike is applied
 * directly to the target's health, while a shot only launches a bullet object.
 */
#include "platform/kits/NpcFighter.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/PlayerHealthBase.h"
#include "platform/physics/Rigidbody.h"

namespace fc {
namespace {

constexpr float kStrikeShowSeconds = 0.25f;

} // namespace

void NpcFighter::describe(ClassBuilder<NpcFighter>& c) {
    c.field("target", &NpcFighter::target);
    c.field("fighting", &NpcFighter::fighting);
    c.field("runSpeed", &NpcFighter::runSpeed);
    c.field("strikeRange", &NpcFighter::strikeRange);
    c.field("strikeInterval", &NpcFighter::strikeInterval);
    c.field("strikeDamage", &NpcFighter::strikeDamage);
    c.field("fireRange", &NpcFighter::fireRange);
    c.field("fireInterval", &NpcFighter::fireInterval);
    c.field("firstShotDelay", &NpcFighter::firstShotDelay);
    c.field("bullet", &NpcFighter::bullet);
    c.field("firePoint", &NpcFighter::firePoint);
    c.field("fireForce", &NpcFighter::fireForce);
    c.field("animator", &NpcFighter::animator);
    c.field("speedParameter", &NpcFighter::speedParameter);
    c.field("strikeParameter", &NpcFighter::strikeParameter);
    c.field("shootParameter", &NpcFighter::shootParameter);
    c.field("distance", &NpcFighter::distance);
    c.field("chasing", &NpcFighter::chasing);
    c.field("strikes", &NpcFighter::strikes);
    c.field("shots", &NpcFighter::shots);
}

GameObject* NpcFighter::FireBullet(Engine& engine, const TemplateRef& bullet, const Vec3& at,
                                   const Vec3& direction, float force) {
    if (!bullet) return nullptr;
    GameObject* shot = engine.instantiate(bullet, at, Quat(1, 0, 0, 0));
    if (!shot) return nullptr;
    // A template without a Rigidbody still yields an object, but nothing pushes it.
    if (auto* rb = shot->getComponent<Rigidbody>()) rb->AddForce(direction * force);
    return shot;
}

void NpcFighter::onStart() {
    if (!target)
        if (GameObject* p = engine().findWithTag("Player")) target = p->handle();
    if (!animator)
        if (auto* a = gameObject().getComponent<Animator>()) animator = a->handleAs<Animator>();
    if (auto* a = gameObject().getComponent<NpcAgent>()) agent_ = a->handleAs<NpcAgent>();
    if (auto* rb = gameObject().getComponent<Rigidbody>()) body_ = rb->handleAs<Rigidbody>();
    fireLeft_ = firstShotDelay;
}

// A fighter without an NpcAgent counts as alive.
bool NpcFighter::alive() const {
    const NpcAgent* a = agent_.get();
    return !a || !a->isDead;
}

void NpcFighter::onFrame() {
    const float dt = engine().time().deltaTime;
    strikeLeft_ -= dt;
    fireLeft_ -= dt;
    Animator* anim = animator.get();
    // The timer is counted down only while positive, so the parameter is cleared once, on the
    // frame that crosses zero: with frames of 0.1 s, 0.25 goes to 0.15, 0.05, then -0.05 and
    // clears. It stands before the early return so that a strike pose also ends when the fight
    // stops.
    if (strikeShowLeft_ > 0 && (strikeShowLeft_ -= dt) <= 0 && anim && !strikeParameter.empty())
        anim->setInteger(strikeParameter, 0);

    GameObject* t = target.get();
    if (!fighting || !t || !alive()) {
        // Stops the body once, on the frame the chase ends; later idle frames leave its velocity
        // alone.
        if (chasing) move(Vec3(0));
        chasing = false;
        return;
    }
    const Vec3 me = transform().position();
    const Vec3 to = t->transform().position();
    distance = glm::distance(me, to);
    if (const Vec3 look = normalizedOrZero(Vec3{to.x - me.x, 0, to.z - me.z}); look != Vec3(0))
        transform().setRotation(lookRotation(look));

    const bool armed = fireRange > 0 && bullet;
    // An armed fighter stops at fireRange and does not run in to strike. With fireRange 20 and
    // strikeRange 1.5 it holds at 20 m, and strikes only if the target comes within 1.5 m.
    const float reach = armed ? fireRange : strikeRange;
    chasing = distance > reach && runSpeed > 0;
    move(chasing ? chase_.heading(engine(), me, to) * runSpeed : Vec3(0));
    if (anim && !shootParameter.empty() && armed) anim->setBool(shootParameter, distance <= reach);
    if (distance <= strikeRange && strikeLeft_ <= 0) {
        strikeLeft_ = strikeInterval;
        strikeShowLeft_ = kStrikeShowSeconds;
        ++strikes;
        if (anim && !strikeParameter.empty()) anim->setInteger(strikeParameter, 1);
        if (PlayerHealthBase* p = PlayerHealthBase::of(*t)) p->DamagePlayer(strikeDamage);
    } else if (armed && distance <= fireRange && distance > strikeRange && fireLeft_ <= 0) {
        fireLeft_ = fireInterval;
        const GameObject* fp = firePoint.get();
        const Vec3 from = fp ? fp->transform().position() : me + kUp * 1.4f;
        ++shots;
        FireBullet(engine(), bullet, from, normalizedOrZero(to + kUp * 1.0f - from), fireForce);
    }
}

void NpcFighter::move(const Vec3& velocity) {
    setSpeed(glm::length(velocity));
    if (Rigidbody* rb = body_.get(); rb && !rb->isKinematic) {
        // The vertical velocity is kept so that running does not cancel a fall.
        rb->setVelocity({velocity.x, rb->velocity().y, velocity.z});
        return;
    }
    if (velocity != Vec3(0))
        transform().setPosition(transform().position() + velocity * engine().time().deltaTime);
}

void NpcFighter::setSpeed(float speed) {
    Animator* anim = animator.get();
    // lastSpeed_ starts at -1, which no length can equal, so the first speed is written even when
    // it is 0.
    if (!anim || speedParameter.empty() || speed == lastSpeed_) return;
    lastSpeed_ = speed;
    anim->setFloat(speedParameter, speed);
}

} // namespace fc
