#pragma once
// A timed mission cut scene: restarts its camera rig, and `time` seconds later fades out and
// reports 1.5 s after. A dialogue playing inside it may end it sooner; either way it ends once.
#include "level/MissionCutScene.h"
#include "missions/M_Task.h"
#include "platform/core/GameObject.h"

class M_SimpleCutScene : public M_Task, public MissionCutScene {
    FC_COMPONENT(M_SimpleCutScene, M_Task)
public:
    fc::Handle<fc::GameObject> cam; // the cut-scene camera rig
    float time = 0;                 // seconds

    static constexpr float kReportDelay = 1.5f;

    void Init() override;
    void CompleteCutScene();
    void CompleteTask();
    void EndCutSceneByDialogue() override;

private:
    bool ended_ = false;
};
