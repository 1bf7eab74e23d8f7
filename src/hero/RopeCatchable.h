#pragma once
// What the rope launcher asks of a vehicle it catches: be yanked toward the hero from the
// point the rope struck. Declared here so that hero/ never includes combat/; the patrol car
// (Patrol) and the waypoint vehicle (WayPointsMovement) implement it, and the launcher finds
// it on the hit collider's object or its parents.
#include "platform/math/Math.h"

class RopeCatchable {
public:
    virtual void MoveToPlayer(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition) = 0;

protected:
    ~RopeCatchable() = default;
};
