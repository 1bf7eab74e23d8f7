#pragma once
// A car that smokes and finally burns under repeated damage: each hit at least 5 s after
// the last (and not in the first 2 s) takes 25 of `carHealth`; below half of half the
// health it smokes, below a quarter it smokes heavily, below 0 its DestructibleProp burns
// it. The cool-down is worked out from time stamps, so the car costs nothing per frame.
#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"
#include "world/IDamageAble.h"

class CarHealthManager : public fc::Component, public IDamageAble {
    FC_COMPONENT(CarHealthManager, fc::Component)
public:
    float carHealth = 100;
    fc::Handle<fc::ParticleSystem> mediumDamageParticles, highDamageParticles;
    int32_t mediumDamageValue = 0; // set before the first frame: 2 x (carHealth / 4)
    int32_t highDamageValue = 0;   // carHealth / 4

    static constexpr float kHitDamage = 25;
    static constexpr float kHitCoolDown = 5;   // seconds between counted hits
    static constexpr float kStartCoolDown = 2; // no hit counts in the first seconds
    static constexpr float kCoolDownFloor = -1;

    // Seconds until a hit counts again (counting down on game time, never below -1); a
    // hit counts only once it is below 0.
    float damageCoolDownTime() const;
    void setDamageCoolDownTime(float seconds);

    void DoDamge(float amount) override; // the amount is not used: a hit is 25
    void onCreate() override;
    void onStart() override;
    // Switched on again after it was hurt (a pooled traffic car handed out anew): full
    // health, no smoke, the start cool-down.
    void onEnable() override;

private:
    float fullHealth_ = 100;
    double coolDownSetAt_ = 0; // game time when the cool-down last read coolDownSetTo_
    float coolDownSetTo_ = kStartCoolDown;
};
