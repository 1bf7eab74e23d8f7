#pragma once
// The tutorial mode's mission: runs the lessons one after another. Each completion fades the
// screen, shows the well-done panel and starts the next lesson; the car lesson ends the
// training. It is what the hero, the world and the vehicles report to in tutorial mode.
#include "level/IMission.h"
#include "level/TutorialReport.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "tutorial/TutorialTask.h"

#include <cstdint>
#include <vector>

class FullTutorial : public fc::Component, public IMission, public TutorialReport {
    FC_COMPONENT(FullTutorial, fc::Component)
public:
    std::vector<fc::Handle<TutorialTask>> allTutorialTasks;
    fc::Handle<TutorialTask> currentTask;
    fc::Handle<TutorialTask> nextTask; // held
    fc::Handle<fc::GameObject> welldonePanal;
    int32_t tutorialIndex = 0;
    int32_t propFired = 0;
    int32_t runningFired = 0;

    static constexpr float kWelldoneDelay = 1.5f;
    static constexpr float kNextTaskDelay = 1;
    static constexpr float kWelldoneTime = 2;
    static constexpr float kTrainingDelay = 7;
    static constexpr int32_t kPropsToDestroy = 4;
    static constexpr int32_t kLookLesson = 1;
    static constexpr int32_t kEyeLesson = 3;
    static constexpr int32_t kRunLesson = 4;
    static constexpr int32_t kCarLesson = 6;

    void StartTutorial();
    void StartTask(TutorialTask* task);
    void StartNextTutorial();
    void ShowWelldone();
    void DisableWelldone();
    void CompleteTraining();

    // IMission: a completion while one is pending (before the next lesson has started) does
    // nothing, so a double report cannot skip a lesson.
    void TaskisCompleted() override;
    void TaskisStarted() override;
    void TaskIsFailed() override;
    void TaskTimeIsUp() override;

    // TutorialReport
    void LookInput() override;
    void PunchHit(fc::GameObject& hit) override;
    void PropIsDestroyed() override;
    void PropIsDestroyedWithRunning() override;
    void CarEntered() override;

    // True from a completion until the next lesson has started.
    bool completionPending() const { return pending_; }

    void onStart() override;

private:
    void presetCamera();
    void countProp(int32_t& counter, int32_t lesson);
    void notSupported(const char* op) const;

    bool pending_ = false;
    bool carEntered_ = false;
};
