#pragma once
// A cut scene's killing trigger: a body tagged "Player" entering it plays its death pose
// (the nearest CutSceneDeath on it or up its parents).
#include "platform/core/Component.h"

class TriggerBlood : public fc::Component {
    FC_COMPONENT(TriggerBlood, fc::Component)
public:
    void onTriggerEnter(fc::Collider& other) override;
};
