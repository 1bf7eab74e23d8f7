#pragma once
// One gun of the hero's rack or a gun lying in the street (a pick-up on layer 14). It keeps
// its own fire timer, spread and magazine; a shot casts the aiming ray from the muzzle,
// sends a Bullet along it, drops a casing, flashes and kicks the slide back.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace fc {
class AudioSource;
class Camera;
class GameObject;
struct RaycastHit;
} // namespace fc

class ThirdPersonController;

enum class WeaponFireMode { Auto, SemiAuto, BoltAction, Shotgun, Sniper };
enum class WeaponAimMode { None, CameraApproach, Scope };

namespace fc {
template <>
struct EnumNames<WeaponFireMode> {
    static constexpr const char* names[] = {"Auto", "SemiAuto", "BoltAction", "Shotgun", "Sniper"};
};
template <>
struct EnumNames<WeaponAimMode> {
    static constexpr const char* names[] = {"None", "CameraApproach", "Scope"};
};
} // namespace fc

class Weapon : public fc::Component {
    FC_COMPONENT(Weapon, fc::Component)
public:
    std::string WeaponName;     // shown by the weapon read-out
    int32_t WeaponSwitchID = 0; // index in the hero's rack (a street gun: the rack gun it refills)
    int32_t WeaponPositionID = 0; // which hand-position transform holds it
    bool Unlocked = false;        // the hero owns this gun
    int32_t BulletsPerMagazine = 30;
    int32_t TotalBullets = 60;   // reserve
    int32_t BulletsAmounts = 30; // rounds in the magazine
    float Fire_Rate = 0.1f;      // seconds between shots
    float CurrentFireRateToShoot = 0;
    float Precision = 2;                // spread recovery rate, 1/s
    float LossOfAccuracyPerShot = 0.1f; // spread added per shot
    float ShotErrorProbability = 0;     // current spread
    WeaponFireMode FireMode = WeaponFireMode::Auto;
    WeaponAimMode AimMode = WeaponAimMode::CameraApproach;
    fc::Vec3 CameraAimingPosition{
        0.5f, 0.2f, -1.2f}; // camera offset while aiming (gun right/up, pivot forward)
    float CameraFOV = 45;   // degrees while aiming
    fc::Handle<fc::GameObject> ScopeTexture; // scope picture, shown while aiming a scoped gun
    bool CanShoot = true;
    bool IsShooted = false;
    fc::TemplateRef BulletPrefab;
    fc::TemplateRef MuzzleFlashParticlePrefab;
    fc::TemplateRef BulletCasingPrefab;
    fc::Handle<fc::GameObject> Shoot_Position; // muzzle; forward is the shot direction
    int32_t CrosshairHitMask = ~0;             // copied from the hero controller at start
    bool GenerateProceduralAnimation = true;
    float RecoilForce = 0.05f;     // units the hand position moves back per shot
    float RecoilForceRotation = 2; // degrees it turns about its local y
    fc::Handle<fc::GameObject> GunSlider;
    float SliderMovementOffset = 0.04f; // units the slide kicks back
    fc::Handle<fc::GameObject> IK_Position_LeftHand;
    fc::AudioClipRef ShootAudio;
    fc::AudioClipRef ReloadAudio;

    // Rays cast and bullets made since start (the benchmark and trace read them).
    int32_t shotsFired = 0;

    void PullTrigger();
    void Reload();
    void EmitBulletCasing();
    void WeaponRecoil(); // delayed call after a shot

    // The hero whose rack holds this gun, or null for a street gun.
    ThirdPersonController* owner() const { return owner_.get(); }
    void setOwner(ThirdPersonController* hero);
    // One aiming ray and its bullet; the body of PullTrigger once the gun is ready.
    void Shot();
    // The shot's aiming ray: from 1 unit ahead of the muzzle along it, 500 units long.
    bool ShotRay(fc::RaycastHit& hit) const;

    void onStart() override;
    void onFrame() override;

private:
    fc::Handle<fc::Camera> mainCamera_;
    fc::Handle<ThirdPersonController> owner_;
    fc::Handle<fc::AudioSource> audio_;
    fc::Vec3 sliderStart_{0};
};
