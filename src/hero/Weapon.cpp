/*
 * Runs one gun from trigger to recoil. PullTrigger passes to Shot only while CanShoot is set; Shot
 * casts the ray, spawns the effects, takes a round and clears CanShoot, and onFrame sets it again
 * once Fire_Rate seconds have built up and the magazine is not empty. onStart must run before the
 * first shot, because it stores the slide's rest position, the hit mask and the audio source that
 * later calls rely on. The hero, the slide and the sound source are held through handles and
 * looked up at each use, so a gun without them still fires and just skips those effects.
 */
#include "hero/Weapon.h"

#include "hero/Bullet.h"
#include "hero/ThirdPersonController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace {

constexpr float kShotRayStart = 1;    // units ahead of the muzzle, past the hero's own hands
constexpr float kShotRayLength = 500; // units
constexpr float kBulletLifetime = 10; // seconds
constexpr float kFlashLifetime = 2;   // seconds
constexpr float kRecoilDelay = 0.06f; // seconds after the shot
constexpr float kGunFollowRate = 20;  // visual only: the gun settling on its hand position

} // namespace

// Publishes the fields and operations under string names. WeaponRecoil has to be among them
// because Shot schedules it by that name.
void Weapon::describe(fc::ClassBuilder<Weapon>& c) {
    using T = Weapon;
    c.field("WeaponName", &T::WeaponName);
    c.field("WeaponSwitchID", &T::WeaponSwitchID);
    c.field("WeaponPositionID", &T::WeaponPositionID);
    c.field("Unlocked", &T::Unlocked);
    c.field("BulletsPerMagazine", &T::BulletsPerMagazine);
    c.field("TotalBullets", &T::TotalBullets);
    c.field("BulletsAmounts", &T::BulletsAmounts);
    c.field("Fire_Rate", &T::Fire_Rate);
    c.field("CurrentFireRateToShoot", &T::CurrentFireRateToShoot);
    c.field("Precision", &T::Precision);
    c.field("LossOfAccuracyPerShot", &T::LossOfAccuracyPerShot);
    c.field("ShotErrorProbability", &T::ShotErrorProbability);
    c.field("FireMode", &T::FireMode);
    c.field("AimMode", &T::AimMode);
    c.field("CameraAimingPosition", &T::CameraAimingPosition);
    c.field("CameraFOV", &T::CameraFOV);
    c.field("ScopeTexture", &T::ScopeTexture);
    c.field("CanShoot", &T::CanShoot);
    c.field("IsShooted", &T::IsShooted);
    c.field("BulletPrefab", &T::BulletPrefab);
    c.field("MuzzleFlashParticlePrefab", &T::MuzzleFlashParticlePrefab);
    c.field("BulletCasingPrefab", &T::BulletCasingPrefab);
    c.field("Shoot_Position", &T::Shoot_Position);
    c.field("CrosshairHitMask", &T::CrosshairHitMask);
    c.field("GenerateProceduralAnimation", &T::GenerateProceduralAnimation);
    c.field("RecoilForce", &T::RecoilForce);
    c.field("RecoilForceRotation", &T::RecoilForceRotation);
    c.field("GunSlider", &T::GunSlider);
    c.field("SliderMovementOffset", &T::SliderMovementOffset);
    c.field("IK_Position_LeftHand", &T::IK_Position_LeftHand);
    c.field("ShootAudio", &T::ShootAudio);
    c.field("ReloadAudio", &T::ReloadAudio);
    c.field("shotsFired", &T::shotsFired);
    c.op("PullTrigger", &T::PullTrigger);
    c.op("Reload", &T::Reload);
    c.op("EmitBulletCasing", &T::EmitBulletCasing);
    c.op("WeaponRecoil", &T::WeaponRecoil);
}

void Weapon::setOwner(ThirdPersonController* hero) {
    owner_ = hero ? hero->handleAs<ThirdPersonController>() : fc::Handle<ThirdPersonController>();
}

void Weapon::onStart() {
    if (fc::Camera* cam = fc::Camera::main(engine())) mainCamera_ = cam->handleAs<fc::Camera>();
    // An owner set before start is kept; otherwise the nearest controller among the parents takes
    // the gun, and a gun with neither stays ownerless.
    if (!owner_)
        if (auto* hero = gameObject().getComponentInParent<ThirdPersonController>()) setOwner(hero);
    if (ThirdPersonController* hero = owner()) CrosshairHitMask = hero->CrosshairHitMask;
    if (auto* src = gameObject().getComponentInParent<fc::AudioSource>())
        audio_ = src->handleAs<fc::AudioSource>();
    // This is the rest position that Shot kicks back from and onFrame eases toward, so it is read
    // before any shot moves the slide.
    if (fc::GameObject* slide = GunSlider.get()) sliderStart_ = slide->transform().localPosition();
    // Starting with a full timer means a gun that begins with CanShoot off becomes ready on its
    // first frame, if it has rounds.
    CurrentFireRateToShoot = Fire_Rate;
}

void Weapon::onFrame() {
    const float dt = time().deltaTime;
    // The timer runs only while the gun is not ready. With Fire_Rate 0.1 and frames of 0.03 s it
    // reads 0.03, 0.06, 0.09, then 0.12, so the gun is ready on the fourth frame.
    if (!CanShoot) {
        CurrentFireRateToShoot += dt;
        if (CurrentFireRateToShoot >= Fire_Rate) {
            CanShoot = true;
            IsShooted = false;
            CurrentFireRateToShoot = 0;
        }
    }
    // This has to follow the timer, which may just have set CanShoot: an empty magazine overrides
    // it. The timer keeps cycling meanwhile, so after a reload the gun becomes ready when the
    // current cycle ends.
    if (BulletsAmounts <= 0) CanShoot = false;
    ShotErrorProbability = fc::easeToward(ShotErrorProbability, 0, Precision, dt);
    if (!GenerateProceduralAnimation) return;
    if (fc::GameObject* slide = GunSlider.get())
        slide->transform().setLocalPosition(
            fc::easeToward(slide->transform().localPosition(), sliderStart_, kGunFollowRate, dt));
    ThirdPersonController* hero = owner();
    if (fc::GameObject* hand = hero ? hero->weaponPosition(WeaponPositionID) : nullptr) {
        fc::Transform& t = transform();
        const fc::Transform& h = hand->transform();
        // The share of the remaining gap closed this frame: 0.4 at 0.02 s, and 1 from 0.05 s
        // upward. Without the cap a long frame would carry the gun past the hand.
        const float f = std::min(1.0f, kGunFollowRate * dt);
        t.setPositionAndRotation(glm::mix(t.position(), h.position(), f),
                                 glm::normalize(glm::slerp(t.rotation(), h.rotation(), f)));
    }
}

void Weapon::PullTrigger() {
    if (!CanShoot) return;
    Shot();
    IsShooted = true;
}

// Without a muzzle object the gun's own transform gives the origin and direction, the same
// fallback Shot uses to place the bullet, so ray and bullet agree.
bool Weapon::ShotRay(fc::RaycastHit& hit) const {
    const fc::GameObject* muzzle = Shoot_Position.get();
    const fc::Transform& m = muzzle ? muzzle->transform() : transform();
    const fc::Vec3 dir = m.forward();
    return engine().service<fc::PhysicsWorld>().raycast(
        m.position() + dir * kShotRayStart, dir, hit, kShotRayLength,
        static_cast<uint32_t>(CrosshairHitMask), fc::QueryTriggers::Ignore);
}

// Checks neither CanShoot nor the magazine; that gate is in PullTrigger, so a direct call fires
// regardless.
void Weapon::Shot() {
    fc::GameObject* muzzle = Shoot_Position.get();
    const fc::Transform& m = muzzle ? muzzle->transform() : transform();
    fc::RaycastHit hit;
    // The ray is cast before the bullet is created, so it cannot hit the bullet of its own shot.
    const bool hitSomething = ShotRay(hit);
    ++shotsFired;
    ShotErrorProbability += LossOfAccuracyPerShot;

    if (BulletPrefab) {
        fc::GameObject* b = engine().instantiate(BulletPrefab, m.position(), m.rotation());
        if (Bullet* bullet = b ? b->getComponent<Bullet>() : nullptr) {
            // A miss hands over zero vectors for both the point and the normal.
            bullet->FinalPoint = hitSomething ? hit.point : fc::Vec3(0);
            bullet->DestroyBulletRotation = hitSomething ? hit.normal : fc::Vec3(0);
        }
        if (b) engine().destroy(b, kBulletLifetime);
    }
    // The other three modes drop no casing at this point; EmitBulletCasing can also be called on
    // its own.
    if (FireMode == WeaponFireMode::Auto || FireMode == WeaponFireMode::SemiAuto)
        EmitBulletCasing();
    if (MuzzleFlashParticlePrefab)
        if (fc::GameObject* flash =
                engine().instantiate(MuzzleFlashParticlePrefab, m.position(), m.rotation()))
            engine().destroy(flash, kFlashLifetime);

    // The gap is counted from this shot. The timer still holds Fire_Rate after onStart, so without
    // the reset the first shot would be followed by a ready gun on the very next frame.
    CurrentFireRateToShoot = 0;
    CanShoot = false;
    BulletsAmounts = std::max(0, BulletsAmounts - 1);
    if (GenerateProceduralAnimation) {
        // The kick is measured from the rest position, not the current one, so quick shots do not
        // push the slide further back each time.
        if (fc::GameObject* slide = GunSlider.get())
            slide->transform().setLocalPosition(sliderStart_ -
                                                fc::Vec3(0, 0, SliderMovementOffset));
        invoke("WeaponRecoil", kRecoilDelay);
    }
    if (fc::AudioSource* src = audio_.get(); src && ShootAudio) {
        src->pitch = engine().random().range(0.9f, 1.1f);
        src->playOneShot(ShootAudio);
    }
}

// Refills the magazine from the reserve (the reload clip's event reaches it through the hero).
void Weapon::Reload() {
    // With 12 of 30 rounds loaded and 10 in reserve, want is 18 but moved is 10, leaving 22 and 0.
    // The floors at zero keep an overfull magazine or a negative reserve from moving rounds
    // backwards.
    const int32_t want = std::max(0, BulletsPerMagazine - BulletsAmounts);
    const int32_t moved = std::min(want, std::max(0, TotalBullets));
    BulletsAmounts += moved;
    TotalBullets -= moved;
    if (fc::AudioSource* src = audio_.get(); src && ReloadAudio) src->playOneShot(ReloadAudio);
}

void Weapon::EmitBulletCasing() {
    if (!BulletCasingPrefab) return;
    const fc::Transform& t = transform();
    // The casing appears 0.05 units to the right of the gun's own origin, not the muzzle, and
    // shares the flash's 2 second lifetime.
    if (fc::GameObject* casing = engine().instantiate(
            BulletCasingPrefab, t.position() + t.right() * 0.05f, t.rotation()))
        engine().destroy(casing, kFlashLifetime);
}

void Weapon::WeaponRecoil() {
    // The owner is looked up when the delayed call runs, since it may have changed after the shot;
    // an ownerless gun gives no recoil.
    if (ThirdPersonController* hero = owner()) hero->WeaponRecoil();
}
