#pragma once
// A person the ice hero's eye fire sets alight: replaced once by its burning body, counted
// as a kill of the level.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class DestroyHuman : public fc::Component {
    FC_COMPONENT(DestroyHuman, fc::Component)
public:
    bool IsFired = false;
    fc::TemplateRef FiredBody;
    fc::Handle<fc::GameObject> FiredBodyInstance;

    void FireHuman();
    // Counts an enemy of the people-target levels (no caller).
    void CheckLevel();
};
