#pragma once
// At creation, objects on layer 2 (debris, ragdoll copies, pick-ups) stop colliding with
// each other, so piles of pieces settle cheaply.
#include "platform/core/Component.h"

class SetPhysicsLayersMatrix : public fc::Component {
    FC_COMPONENT(SetPhysicsLayersMatrix, fc::Component)
public:
    static constexpr int kNoSelfCollideLayer = 2;
    void onCreate() override;
};
