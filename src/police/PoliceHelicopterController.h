#pragma once
// A police helicopter: it looks at the followed object and, while at least MinDistance away,
// closes in at its own height at Speed metres a second.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class PoliceHelicopterController : public fc::Component {
    FC_COMPONENT(PoliceHelicopterController, fc::Component)
public:
    float MinDistance = 35;
    float MaxDistance = 10; // not read
    float Speed = 7;
    fc::Handle<fc::GameObject> Player; // the object tagged "Player" at start when unset

    void onStart() override;
    void onFrame() override;
};
