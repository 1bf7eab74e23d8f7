/*
 * Fires bullets from a muzzle object on a timer for as long as `isInRange` is set. onFrame runs
 * `coolTime` down and calls FireBullet once it is spent; FireBullet sets it back to the full
 * interval.
 */
#include "combat/EnemyGun.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/NpcFighter.h"
#include "platform/render/ParticleSystem.h"

void EnemyGun::describe(fc::ClassBuilder<EnemyGun>& c) {
    c.field("Firepoint", &EnemyGun::Firepoint);
    c.field("Bullet", &EnemyGun::Bullet);
    c.field("coolTime", &EnemyGun::coolTime);
    c.field("firingParticles", &EnemyGun::firingParticles);
    c.field("isCoolDown", &EnemyGun::isCoolDown);
    c.field("isInRange", &EnemyGun::isInRange);
    c.field("aSource", &EnemyGun::aSource);
    c.field("shots", &EnemyGun::shots);
    c.op("FireBullet", &EnemyGun::FireBullet);
}

void EnemyGun::onStart() {
    // A source already assigned wins over one found on the same object.
    if (!aSource)
        if (auto* s = gameObject().getComponent<fc::AudioSource>())
            aSource = s->handleAs<fc::AudioSource>();
    if (fc::AudioSource* s = aSource.get()) {
        s->volume = kSourceVolume;
        s->playOnAwake = false;
    }
}

void EnemyGun::onFrame() {
    // The frame that crosses zero still returns, so the shot goes one frame later: 0.01 left less
    // 0.016 is -0.006, and the next frame fires.
    if (coolTime > 0) {
        coolTime -= engine().time().deltaTime;
        isCoolDown = true;
        return;
    }
    isCoolDown = false;
    if (isInRange) FireBullet();
}

void EnemyGun::FireBullet() {
    // Restarting the timer before the checks below means a gun without a muzzle or bullet logs
    // once per interval, not every frame.
    coolTime = kFireInterval;
    ++shots;
    if (fc::ParticleSystem* p = firingParticles.get()) p->play();
    if (fc::AudioSource* s = aSource.get()) s->play();
    const fc::GameObject* at = Firepoint.get();
    if (!at || !Bullet) {
        fc::logError("EnemyGun on \"" + gameObject().name + "\": no " +
                     (at ? "Bullet" : "Firepoint") + " to fire");
        return;
    }
    fc::NpcFighter::FireBullet(engine(), Bullet, at->transform().position(),
                               at->transform().forward(), kPush);
}
