#pragma once
// A briefcase that a burnt or frozen copy throws up where the body lay: shown at the
// body's x and z at world height 8, set free of its parent, and the body hidden 0.75 s
// later.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BriefcasePop : public fc::Component {
    FC_COMPONENT(BriefcasePop, fc::Component)
public:
    fc::Handle<fc::GameObject> briefCase;
    fc::Handle<fc::GameObject> arrowTarget; // held
    fc::Handle<fc::GameObject> body;

    static constexpr float kShowHeight = 8; // world height of the shown briefcase, m
    static constexpr float kDragDownDelay = 0.75f;

    // Shows the briefcase after `time` seconds.
    void ShowBriefCase(float time);
    void showNow();
    void DragDownBody();
};
