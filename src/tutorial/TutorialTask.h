#pragma once
// One lesson of the tutorial: its typed instruction, its own scene content, its on-screen
// hint and the control it teaches, and where the hero stands when it starts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <string>

class TutorialTask : public fc::Component {
    FC_COMPONENT(TutorialTask, fc::Component)
public:
    fc::Handle<fc::GameObject> heroStartPos; // optional
    fc::Handle<fc::GameObject> tutorialData; // the lesson's content, optional
    fc::Handle<fc::GameObject> uiData;       // the hint, optional
    fc::Handle<fc::GameObject> tutorailBtn;  // the control taught, optional
    bool isTaskUsed = false;
    fc::Handle<fc::Text> tutorialDesCription;
    std::string description;

    static constexpr float kTypeSeconds = 2;

    void StartTask();
    // The player did it: the hint goes (once).
    void TaskIsPeformed();
    void EndTask();

private:
    void typeDescription();
};
