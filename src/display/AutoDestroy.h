#pragma once
// Removes its object a set time after its first frame (one-shot effects).
#include "platform/core/Component.h"

class AutoDestroy : public fc::Component {
    FC_COMPONENT(AutoDestroy, fc::Component)
public:
    float SecondsToDestroy = 0;

    void onStart() override;
};
