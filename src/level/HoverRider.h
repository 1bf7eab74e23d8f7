#pragma once
// What the level setup needs of a hover rider (implemented in vehicles/): seat it on its
// vehicle and take it off again; the rider calls the level back once it is off. The car
// rider also takes the parts of the hover car the hero reached.
#include "platform/core/GameObject.h"

class HoverRider {
public:
    virtual ~HoverRider() = default;
    virtual void Mount() = 0;
    virtual void Dismount() = 0;
    virtual void TakeHoverCar(fc::GameObject& /*car*/) {}
};

// The rider component on `rider`, or null.
inline HoverRider* hoverRiderOf(fc::GameObject* rider) {
    if (!rider) return nullptr;
    for (const auto& c : rider->components())
        if (auto* r = dynamic_cast<HoverRider*>(c.get())) return r;
    return nullptr;
}
