#pragma once
// A vehicle the rope can hurl hard toward the hero (no caller yet; missions may reach it by
// name), and its count for the car-hitting mission.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <string>

class MoveTowardsPlayer : public fc::Component {
    FC_COMPONENT(MoveTowardsPlayer, fc::Component)
public:
    static constexpr float kExplosionForce = 20000;
    static constexpr float kPullImpulse = 5000; // per unit from the vehicle to the hero
    static constexpr float kDisableDamageDelay = 2;
    static constexpr float kResetVehicleControlsDelay = 1;
    static constexpr int32_t kCountingMission = 2;

    fc::Vec3 TargetPosition{0}; // where the hero stood at the catch
    bool IsHitted = false;

    void MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition);
    // Named form: the catch argument of level/RopeCatchArg.h.
    void MoveToPlayerByName(const std::string& arg);
    // In the car-hitting mission, one more car hit.
    void CheckLevel();
    void ResetRope();              // hides the launcher's rope
    void DisableDamage() {}        // scheduled; does nothing
    void ResetVehicleControls() {} // scheduled; does nothing
};
