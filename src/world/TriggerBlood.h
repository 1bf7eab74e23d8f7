#pragma once
// A cut scene's killing trigger: the hero ("Player") entering it dies through its cut-scene
// hero component's HeroDead, reached by name (that class joins with the cut scenes).
#include "platform/core/Component.h"

class TriggerBlood : public fc::Component {
    FC_COMPONENT(TriggerBlood, fc::Component)
public:
    void onTriggerEnter(fc::Collider& other) override;
};
