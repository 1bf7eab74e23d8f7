#pragma once
// What a mission's timed cut scene offers the dialogue that plays inside it: the dialogue,
// once finished or skipped, ends the cut scene itself, and the timed end is dropped, so the
// chain advances once. `M_SimpleCutScene` implements it; the dialogue finds it with
// `getComponentInParent<MissionCutScene>()` from its own object.
class MissionCutScene {
public:
    // Ends the running cut scene now (its fade and report follow); later calls do nothing.
    virtual void EndCutSceneByDialogue() = 0;

protected:
    ~MissionCutScene() = default;
};
