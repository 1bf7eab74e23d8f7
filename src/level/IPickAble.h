#pragma once
// What the hero collects by walking into it: the hero's trigger calls PickItUp on any
// collider whose object carries an IPickAble. A collected pick-up switches its object off
// and stays in the scene; PickItUp on an inactive pick-up does nothing, so a second
// trigger of the same frame cannot pay twice.
//
// Scene needs: each pick-up object has a trigger collider and one of the four pick-up
// components; the hero (its ThirdPersonController) and GamePlayUI with `heroScript` must
// exist for the effects, SoundManager for the sounds.
#include "platform/core/Component.h"

class IPickAble : public fc::Component {
    FC_COMPONENT(IPickAble, fc::Component)
public:
    // Applies the effect, plays the sound, then deactivates the pick-up's object.
    void PickItUp();

protected:
    // The pick-up's effect and sound; a missing receiver is logged and skipped.
    virtual void applyPickUp() = 0;
};
