#pragma once
// A wrecked car whose loose parts fly apart: before its first frame it gathers the rigid
// bodies among its children and, 0.25 s later, blasts them from the wreck's position.
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

#include <vector>

class VehicalExplosion : public fc::Component {
    FC_COMPONENT(VehicalExplosion, fc::Component)
public:
    std::vector<fc::Handle<fc::Rigidbody>> allTyres;

    static constexpr float kBlastDelay = 0.25f;
    static constexpr float kBlastForce = 1000;
    static constexpr float kBlastRadius = 25;

    void Blast();
    void onStart() override;
};
