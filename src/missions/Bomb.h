#pragma once
// A bomb under a mission root: damage below 0 (ice) defuses it into its frozen copy, and a
// scene-bound defuse completes it 2 s after it starts; either reports to the nearest script.
#include "platform/core/Component.h"
#include "platform/core/SceneFile.h"

class Bomb : public fc::Component {
    FC_COMPONENT(Bomb, fc::Component)
public:
    float bombHealth = 0;
    bool isDead = false;
    fc::TemplateRef icePrefab; // the frozen bomb

    static constexpr float kDefuseTime = 2;

    void OnBombDamage(float damage);
    void BombIsDiffused();
    void StartDiffuseBomb();
    void Diffused();
};
