#pragma once
// A cut-scene body of the hero: a blood trigger it walks into plays its death pose.
#include "platform/core/Component.h"
#include "world/CutSceneDeath.h"

class CutSceneHero : public fc::Component, public CutSceneDeath {
    FC_COMPONENT(CutSceneHero, fc::Component)
public:
    void HeroDead() override;
};
