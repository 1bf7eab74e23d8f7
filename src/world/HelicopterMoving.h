#pragma once
// A helicopter's reaction to the rope: torn loose toward the hero by an explosion-like push
// at the struck point and a pull toward the hero, then left a loose physics body. The rope
// launcher calls MoveTowardsPlayer; the named form takes its catch argument as one string
// (level/RopeCatchArg.h) for the runner and scenes.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <string>

class HelicopterMoving : public fc::Component {
    FC_COMPONENT(HelicopterMoving, fc::Component)
public:
    static constexpr float kExplosionForce = 10000;
    static constexpr float kExplosionRadius = 100;
    static constexpr float kExplosionUpward = 10;
    static constexpr float kPullImpulse = 500; // per unit from the helicopter to the hero
    static constexpr float kResetRopeDelay = 0.5f;

    bool CanMoveToPlayer = false; // caught by the rope
    bool CanGetHit = true;
    fc::Vec3 TargetPosition{0}; // where the hero stood at the catch

    void MoveTowardsPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition);
    // The launcher's form: {"targetPosition": [x, y, z], "hitPosition": [x, y, z]}; anything
    // else is an error line and no pull.
    void MoveTowardsPlayerByName(const std::string& arg);
    // Hides the launcher's rope.
    void ResetRope();
};
