#pragma once
// Removes its object `WaitTimeBeforeDestroy` seconds after its first frame (debris, effects).
#include "platform/core/Component.h"

class DestroyObject : public fc::Component {
    FC_COMPONENT(DestroyObject, fc::Component)
public:
    float WaitTimeBeforeDestroy = 0; // seconds

    void DestroyThis();
    void onStart() override;
};
