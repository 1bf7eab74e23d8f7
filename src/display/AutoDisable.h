#pragma once
// Deactivates its object a set time after its first frame (a notice, a flash).
#include "platform/core/Component.h"

class AutoDisable : public fc::Component {
    FC_COMPONENT(AutoDisable, fc::Component)
public:
    float SecondsToDisable = 0;

    void onStart() override;
    void Disable();
};
