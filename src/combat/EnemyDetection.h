#pragma once
// On a child of the hero: each frame finds the enemy in the direction the player steers
// (a sphere cast along the stick's direction in the camera's ground plane).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {
class Camera;
}

class CombatScript;
class EnemyManager;
class EnemyScript;
class ThirdPersonController;

class EnemyDetection : public fc::Component {
    FC_COMPONENT(EnemyDetection, fc::Component)
public:
    fc::Handle<EnemyManager> enemyManager; // held, not read
    fc::Handle<CombatScript> combatScript;
    fc::Handle<ThirdPersonController> controller;
    int32_t layerMask = 1 << 11;
    fc::Vec3 inputDirection{0};
    fc::Handle<EnemyScript> currentTarget;
    fc::Handle<fc::Camera> cam; // held, not read: the main camera is used

    static constexpr float kRadius = 3;
    static constexpr float kReach = 10;

    EnemyScript* CurrentTarget() const { return currentTarget.get(); }
    void SetCurrentTarget(EnemyScript* target);
    float InputMagnitude() const { return glm::length(inputDirection); }

    void onStart() override;
    void onFrame() override;
};
