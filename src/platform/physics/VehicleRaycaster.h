#pragma once
// Suspension rays of one vehicle: skip the chassis, triggers and layers the chassis does
// not collide with, and remember what each wheel stands on.
#include "platform/physics/PhysicsWorldImpl.h"

namespace fc {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(PhysicsWorld::Impl& impl, BodyRec& body) : impl_(impl), body_(body) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

    // Called once per wheel and step, in wheel order.
    std::vector<ColliderRec*> hits;
    size_t calls = 0;

private:
    PhysicsWorld::Impl& impl_;
    BodyRec& body_;
};

} // namespace fc
