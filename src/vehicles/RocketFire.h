#pragma once
// The armoured car's rocket pod: FireRocket (its fire button) launches a homing rocket at the
// point the pod's aim ray hits within 500 units, at most once a second; at empty sky it
// fires nothing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class RocketFire : public fc::Component {
    FC_COMPONENT(RocketFire, fc::Component)
public:
    fc::Handle<fc::GameObject> rocketFirePoint;
    fc::TemplateRef rocketPrefab;
    fc::Handle<fc::GameObject> rocketfireEffect;
    float timer = 0; // seconds until the next rocket may go

    static constexpr float kRange = 500;
    static constexpr float kReload = 1;
    static constexpr float kEffectTime = 0.8f;

    void FireRocket();
    void DisableRocketFireEffect();

    void onFrame() override;
};
