#pragma once
// On a mission hover vehicle's mount trigger: when the hero walks in, its bindings run
// (the level's activate step). It fires once per visit: hiding the hero for the ride ends
// the touch without re-arming it, so only walking out and back in mounts again.
#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

#include <vector>

class HoverMount : public fc::Component {
    FC_COMPONENT(HoverMount, fc::Component)
public:
    std::vector<fc::UiCall> onMount;
    bool armed = true;

    void onTriggerEnter(fc::Collider& other) override;
    void onTriggerExit(fc::Collider& other) override;
};
