#pragma once
// The briefcase animation of a cut scene: an animation event stops it with a "tap to
// continue" prompt, a tap (or the class-level flag) plays it on, and its last event reports
// the task done to the mission on the root.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BriefcaseCutSceneControl : public fc::Component {
    FC_COMPONENT(BriefcaseCutSceneControl, fc::Component)
public:
    bool isTapRequired = false; // no reader
    fc::Handle<fc::Animator> briefCaseAnim;
    float animSpeed = 1;
    fc::Handle<fc::GameObject> taptoContinue;
    static bool startAnimationNow; // set by whoever takes the tap

    void StartAnimation();
    void StopAnimation();
    void UpdateTask();
    void EnableMainCam() {}

    void onStart() override;
    void onFrame() override;
};
