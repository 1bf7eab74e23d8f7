#pragma once
// The practice dummy of the punch lesson: a hit knocks it down and completes the lesson.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

class TutorialFighter : public fc::Component {
    FC_COMPONENT(TutorialFighter, fc::Component)
public:
    fc::Handle<fc::Animator> anim; // found before the first frame

    void DoDamage();

    void onStart() override;
};
