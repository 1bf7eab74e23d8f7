#pragma once
// The tank's gun: while active, holding "TankShootBtn" fires a pooled shell from the eject
// point every `fireRate` seconds until the magazine is empty, with a muzzle flash, the shot
// sound, a push on the body and a barrel kick that eases back. The HUD counts the shells.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <string>

namespace fc {
class AudioSource;
class ParticleSystem;
class Rigidbody;
} // namespace fc

class GunsController : public fc::Component {
    FC_COMPONENT(GunsController, fc::Component)
public:
    bool gunsActive = false;
    int32_t currentBullets = 0;
    int32_t maxBulletsPerMag = 100;
    int32_t bulletsLeft = 300; // kept for the scene; nothing reads it
    float fireRate = 0.17f;    // seconds between shots
    fc::AudioClipRef shotSound;
    fc::Handle<fc::AudioSource> barrelSource;
    float minPitch = 0.9f, maxPitch = 1.1f;
    float recoilForce = 0;                     // impulse on the body, N*s
    fc::Handle<fc::GameObject> recoilPosition; // where and along what the push goes
    fc::Vec3 randomRotation{0.1f, 0.1f, 0.1f}; // degrees of spread on each axis
    fc::TemplateRef ShellPrefab;               // set: shells are fired from the pool
    float shellVelocity = 500;                 // impulse along the eject point, N*s
    fc::TemplateRef hitPrefab;
    float hitDestroyTime = 10;
    fc::Handle<fc::ParticleSystem> muzzleFlash;
    fc::Handle<fc::GameObject> ejectPoint;
    std::string ammoShellString = "TankShell";    // pool tag of the shells
    std::string impactString = "TankShellImpact"; // pool tag of the impact effect
    fc::Handle<fc::GameObject> recoilBarrelTransform;
    fc::Vec3 kickBackRecoilBarrel{0, 0, 0.3f}; // added to the kick per shot, local units
    float kickBackSpeed = 8, barrelReturnSpeed = 18;
    float fireTimer = 0;
    fc::Vec3 positionRecoil{0};
    fc::Handle<fc::Rigidbody> rb;

    void Shoot();

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    void fireShell();
    fc::Vec3 barrelRest_{0};
};
