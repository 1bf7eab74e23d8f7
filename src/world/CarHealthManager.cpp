/*
 * Takes a fixed amount off the car's health per counted hit and drives the smoke and the final
 * fire from what is left. onCreate keeps the full health, onStart derives the two thresholds and
 * starts the cool-down, DoDamge spends health, and onEnable restores a hurt car. The cool-down is
 * a set value plus a time stamp, so a new value goes through setDamageCoolDownTime, which writes
 * both.
 */
#include "world/CarHealthManager.h"

#include "platform/core/GameObject.h"
#include "world/DestructibleProp.h"

#include <algorithm>

void CarHealthManager::describe(fc::ClassBuilder<CarHealthManager>& c) {
    using T = CarHealthManager;
    c.field("carHealth", &T::carHealth);
    c.field("mediumDamageParticles", &T::mediumDamageParticles);
    c.field("highDamageParticles", &T::highDamageParticles);
    c.field("mediumDamageValue", &T::mediumDamageValue);
    c.field("highDamageValue", &T::highDamageValue);
    c.property("damageCoolDownTime", &T::damageCoolDownTime, &T::setDamageCoolDownTime);
    c.op("DoDamge", &T::DoDamge);
}

void CarHealthManager::onCreate() {
    fullHealth_ = carHealth;
}

void CarHealthManager::onEnable() {
    // An unhurt car returns here and so keeps its running cool-down.
    if (carHealth >= fullHealth_) return;
    carHealth = fullHealth_;
    setDamageCoolDownTime(kStartCoolDown);
    for (const auto& h : {mediumDamageParticles, highDamageParticles})
        if (fc::ParticleSystem* p = h.get()) p->stop();
}

void CarHealthManager::onStart() {
    // The cast drops the fraction: 110 health gives a quarter of 27, so thresholds of 54 and 27.
    const auto quarter = static_cast<int32_t>(carHealth / 4);
    mediumDamageValue = 2 * quarter;
    highDamageValue = quarter;
    coolDownSetAt_ = time().time;
}

float CarHealthManager::damageCoolDownTime() const {
    // The countdown stops once it is no longer above -1.
    const double left = coolDownSetTo_ - (time().time - coolDownSetAt_);
    // Set to 5 and asked 7 s later, left is -2 and the result -1; a value set at or below -1 is
    // returned as it is.
    return coolDownSetTo_ <= kCoolDownFloor
               ? coolDownSetTo_
               : static_cast<float>(std::max<double>(left, kCoolDownFloor));
}

void CarHealthManager::setDamageCoolDownTime(float seconds) {
    coolDownSetTo_ = seconds;
    // Unattached, the stamp is just 0; onStart stamps the real time.
    coolDownSetAt_ = attached() ? time().time : 0;
}

void CarHealthManager::DoDamge(float) {
    if (!(damageCoolDownTime() < 0)) return;
    // Counted hits take 100 health to 75, 50, 25, 0 and -25: the fourth starts the high particles,
    // the fifth burns the car.
    carHealth -= kHitDamage;
    setDamageCoolDownTime(kHitCoolDown);
    fc::ParticleSystem* medium = mediumDamageParticles.get();
    fc::ParticleSystem* high = highDamageParticles.get();
    // Strict comparisons: the two thresholds themselves show nothing.
    if (carHealth < mediumDamageValue && carHealth > highDamageValue && medium) {
        medium->loop = true;
        medium->play();
    }
    if (carHealth < highDamageValue) {
        if (medium) medium->stop();
        if (high) {
            high->loop = true;
            high->play();
        }
    }
    if (carHealth < 0)
        if (auto* prop = gameObject().getComponentInParent<DestructibleProp>())
            prop->InstantiateFirePropInstantly();
}
