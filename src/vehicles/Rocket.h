#pragma once
// A homing rocket: pushed towards `hitPos` at start and pulled towards it every physics step;
// within 2 units of it, once, it leaves its explosion there, hurts what the blast reaches
// and switches itself off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Rigidbody;
}

class Rocket : public fc::Component {
    FC_COMPONENT(Rocket, fc::Component)
public:
    fc::Handle<fc::Rigidbody> rigid;
    float forceMultiply = 50;
    fc::TemplateRef explosion;
    fc::Vec3 hitPos{0};
    float distance = 0;
    bool isBlasted = false;

    static constexpr float kBlastDistance = 2;
    static constexpr float kBlastRadius = 5;
    static constexpr float kBlastDamage = 120;

    // Unit direction to `hitPos`; zero when closer than 0.00001.
    fc::Vec3 Heading() const;

    void onStart() override;
    void onPhysicsStep() override;
};
