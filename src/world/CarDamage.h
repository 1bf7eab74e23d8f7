#pragma once
// A mission car that stops after three hits at least 2 s apart; the hit that stops it
// reports the task done to the mission in its parents, once.
#include "platform/core/Component.h"
#include "world/IDamageAble.h"

class CarDamage : public fc::Component, public IDamageAble {
    FC_COMPONENT(CarDamage, fc::Component)
public:
    float health = 3; // hits left
    bool isCoolingDown = false;

    static constexpr float kCoolDown = 2;

    // One hit (the amount is not used): ignored while cooling down.
    void DoDamge(float amount) override;
    void ResetCoolingDown();

private:
    bool reported_ = false; // the task was reported; later hits only keep the car stopped
};
