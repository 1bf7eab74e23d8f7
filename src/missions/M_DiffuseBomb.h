#pragma once
// One bomb to defuse: its Bomb child or the bomb-defuse button completes the step.
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

class M_DiffuseBomb : public M_Task {
    FC_COMPONENT(M_DiffuseBomb, M_Task)
public:
    fc::Handle<fc::GameObject> targetToPoint; // no reader

    void Init() override {}
};
