#pragma once
// Turns its object, level, toward a target further than 5 units away (people who watch the
// hero); nearer than that it keeps its rotation.
#include "platform/core/Component.h"

class LookAt : public fc::Component {
    FC_COMPONENT(LookAt, fc::Component)
public:
    static constexpr float kNearDistance = 5;
    fc::Handle<fc::GameObject> Target; // may be empty

    void onStart() override;
    void onPhysicsStep() override;
    void SetTarget() {} // the delayed call finds no target; kept as the scenes name it
};
