#pragma once
// Turns the bicycle's crank with its rider's pedalling: the crank follows the rear wheel
// (one gear) while the rider pedals forward and stands still while coasting or braking.
#include "platform/core/Component.h"

namespace fc {

class BicycleRider;
class WheelCollider;

class BicyclePedals : public Component {
    FC_COMPONENT(BicyclePedals, fc::Component)
public:
    Handle<BicycleRider> rider; // whoever pedals: the bicycle's own rider or the hero
    Handle<GameObject> crank;   // turned about its local x axis
    Handle<WheelCollider> rearWheel;
    float gear = 0.5f; // crank turns per wheel turn
    float crankAngle = 0;

    void onFrame() override;
};

} // namespace fc
