/*
 * Fires pooled shells at a limited rate and animates the barrel's kick. onFrame reads the button
 * and runs the shot timer, Shoot spends a round and sets off the effects, and fireShell launches
 * the shell. Frame and physics code meet in positionRecoil: Shoot adds to it, and onPhysicsStep
 * lets it decay while the barrel chases it. onStart has to come first, since it fills the magazine
 * and records the barrel's rest position.
 */
#include "vehicles/GunsController.h"

#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "vehicles/Projectile.h"
#include "world/ObjectPooler.h"

#include <algorithm>

void GunsController::describe(fc::ClassBuilder<GunsController>& c) {
    using T = GunsController;
    c.field("gunsActive", &T::gunsActive);
    c.field("currentBullets", &T::currentBullets);
    c.field("maxBulletsPerMag", &T::maxBulletsPerMag);
    c.field("bulletsLeft", &T::bulletsLeft);
    c.field("fireRate", &T::fireRate);
    c.field("shotSound", &T::shotSound);
    c.field("barrelSource", &T::barrelSource);
    c.field("minPitch", &T::minPitch);
    c.field("maxPitch", &T::maxPitch);
    c.field("recoilForce", &T::recoilForce);
    c.field("recoilPosition", &T::recoilPosition);
    c.field("randomRotation", &T::randomRotation);
    c.field("ShellPrefab", &T::ShellPrefab);
    c.field("shellVelocity", &T::shellVelocity);
    c.field("hitPrefab", &T::hitPrefab);
    c.field("hitDestroyTime", &T::hitDestroyTime);
    c.field("muzzleFlash", &T::muzzleFlash);
    c.field("ejectPoint", &T::ejectPoint);
    c.field("ammoShellString", &T::ammoShellString);
    c.field("impactString", &T::impactString);
    c.field("recoilBarrelTransform", &T::recoilBarrelTransform);
    c.field("kickBackRecoilBarrel", &T::kickBackRecoilBarrel);
    c.field("kickBackSpeed", &T::kickBackSpeed);
    c.field("barrelReturnSpeed", &T::barrelReturnSpeed);
    c.field("fireTimer", &T::fireTimer);
    c.field("positionRecoil", &T::positionRecoil);
    c.field("rb", &T::rb);
    c.op("Shoot", &T::Shoot);
}

void GunsController::onStart() {
    currentBullets = maxBulletsPerMag;
    // Starting with a full timer lets the first shot go without a wait.
    fireTimer = fireRate;
    if (!rb)
        if (auto* b = gameObject().getComponentInParent<fc::Rigidbody>())
            rb = b->handleAs<fc::Rigidbody>();
    // The rest position is read before a kick has moved the barrel, because onPhysicsStep measures
    // its offset from it.
    if (fc::GameObject* b = recoilBarrelTransform.get())
        barrelRest_ = b->transform().localPosition();
}

void GunsController::onFrame() {
    if (!gunsActive) return;
    if (engine().input().held("TankShootBtn")) Shoot();
    // Time is added after the shot check and stops once fireRate is reached. At 60 frames per
    // second and 0.17 s, ten frames give 0.167, so the next shot comes on the eleventh.
    if (fireTimer < fireRate) fireTimer += time().deltaTime;
}

void GunsController::Shoot() {
    // Rate and ammunition are checked here and not in onFrame, so a call through the op obeys them
    // too; gunsActive is tested in onFrame alone.
    if (fireTimer < fireRate || currentBullets <= 0) return;
    --currentBullets;
    if (GamePlayUI* ui = GamePlayUI::Instance())
        if (HUDManager* hud = ui->hudManager.get()) hud->ChangeBulletValue(currentBullets);
    positionRecoil += kickBackRecoilBarrel;
    if (ShellPrefab)
        fireShell();
    else
        fc::logError(gameObject().name + ": GunsController has no ShellPrefab; no shell fired");
    if (fc::ParticleSystem* flash = muzzleFlash.get()) flash->play();
    if (fc::AudioSource* s = barrelSource.get()) {
        s->pitch = engine().random().range(minPitch, maxPitch);
        s->playOneShot(shotSound);
    }
    if (fc::Rigidbody* body = rb.get())
        if (const fc::GameObject* at = recoilPosition.get())
            body->AddForceAtPosition(at->transform().forward() * recoilForce,
                                     at->transform().position(), fc::ForceMode::Impulse);
    fireTimer = 0;
}

void GunsController::fireShell() {
    fc::GameObject* eject = ejectPoint.get();
    ObjectPooler* pool = ObjectPooler::Instance();
    if (!eject || !pool) {
        fc::logError(gameObject().name + (eject ? ": no ObjectPooler in the scene; no shell fired"
                                                : ": GunsController.ejectPoint is missing"));
        return;
    }
    fc::Random& rnd = engine().random();
    const fc::Vec3& r = randomRotation;
    // The spread is set on the eject point before its rotation is read below, so the shell's pose
    // and its push share one random angle. The angles are replaced, not added, so the spread does
    // not build up from shot to shot.
    eject->transform().setLocalEulerAngles(
        {rnd.range(-r.x, r.x), rnd.range(-r.y, r.y), rnd.range(-r.z, r.z)});
    const fc::Vec3 p = eject->transform().position();
    const fc::Quat q = eject->transform().rotation();
    fc::GameObject* shell = pool->SpawnFromPool(ammoShellString, p, q);
    if (!shell) return;
    // A ring pool hands out a shell still in flight: restart it.
    shell->setActive(false);
    shell->setActive(true);
    if (auto* proj = shell->getComponent<Projectile>()) {
        proj->hitPrefab = hitPrefab;
        proj->impactStringTag = impactString;
        proj->hitDestroyTime = 10;
    }
    if (auto* body = shell->getComponent<fc::Rigidbody>()) {
        // A reused shell may still carry speed from its last flight; clearing it lets the impulse
        // alone set the launch.
        body->setVelocity(fc::Vec3{0});
        body->AddForce(q * fc::kForward * shellVelocity, fc::ForceMode::Impulse);
    }
}

void GunsController::onPhysicsStep() {
    fc::GameObject* barrel = recoilBarrelTransform.get();
    if (!barrel) return;
    const float dt = time().deltaTime;
    // Both blends are capped at 1 so a long step cannot overshoot. With a 0.02 s step, a kick of
    // 0.3 loses 18 * 0.02 = 36% and becomes 0.192; a barrel at rest then covers 8 * 0.02 = 16% of
    // that, about 0.031.
    positionRecoil = glm::mix(positionRecoil, fc::Vec3{0}, std::min(1.0f, barrelReturnSpeed * dt));
    const fc::Vec3 now = barrel->transform().localPosition();
    barrel->transform().setLocalPosition(
        glm::mix(now, barrelRest_ - positionRecoil, std::min(1.0f, kickBackSpeed * dt)));
}
