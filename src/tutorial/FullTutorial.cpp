#include "tutorial/FullTutorial.h"

#include "hero/CameraRigCustomInput.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "level/LevelManager.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tutorial/TutorialFighter.h"

#include <string>

void FullTutorial::describe(fc::ClassBuilder<FullTutorial>& c) {
    c.field("allTutorialTasks", &FullTutorial::allTutorialTasks);
    c.field("currentTask", &FullTutorial::currentTask);
    c.field("nextTask", &FullTutorial::nextTask);
    c.field("welldonePanal", &FullTutorial::welldonePanal);
    c.field("tutorialIndex", &FullTutorial::tutorialIndex);
    c.field("propFired", &FullTutorial::propFired);
    c.field("runningFired", &FullTutorial::runningFired);
    c.op("StartTutorial", &FullTutorial::StartTutorial);
    c.op("StartNextTutorial", &FullTutorial::StartNextTutorial);
    c.op("ShowWelldone", &FullTutorial::ShowWelldone);
    c.op("DisableWelldone", &FullTutorial::DisableWelldone);
    c.op("CompleteTraining", &FullTutorial::CompleteTraining);
    c.op("PropIsDestroyed", &FullTutorial::PropIsDestroyed);
    c.op("PropIsDestroyedWithRunning", &FullTutorial::PropIsDestroyedWithRunning);
    describeMission(c);
}

// The controls the lessons hand out one at a time; the HUD goes with them.
static constexpr GamePlayUI::ObjectRef GamePlayUI::*kLessonControls[] = {
    &GamePlayUI::PlaneJumpBtn, &GamePlayUI::PauseButton,  &GamePlayUI::EyeFireButton,
    &GamePlayUI::AttackButton, &GamePlayUI::RopeButton,   &GamePlayUI::realJumpButton,
    &GamePlayUI::SprintButton, &GamePlayUI::heroJoyStick,
};

void FullTutorial::onStart() {
    StartTutorial();
}

void FullTutorial::StartTutorial() {
    tutorialIndex = 0;
    if (GamePlayUI* ui = GamePlayUI::Instance()) {
        if (HUDManager* hud = ui->hudManager.get()) hud->gameObject().setActive(false);
        for (auto control : kLessonControls)
            levelsetup::setShown(ui->*control, false);
    } else {
        fc::logError(gameObject().name + ": FullTutorial found no GamePlayUI; the controls stay");
    }
    if (allTutorialTasks.empty()) {
        fc::logError(gameObject().name + ": FullTutorial.allTutorialTasks is empty; no lesson");
        return;
    }
    StartTask(allTutorialTasks.front().get());
}

// The view each lesson wants: frozen over the props, aimed for the rope, else the start view.
struct CameraPreset {
    int32_t index;
    void (CameraRigCustomInput::*set)();
};
static constexpr CameraPreset kCameraPresets[] = {
    {3, &CameraRigCustomInput::SetRotationAndStopRotation},
    {4, &CameraRigCustomInput::SetRotationAndStopRotation},
    {5, &CameraRigCustomInput::SetRopeThrowRotation},
};

// The guide points (arrow and markers) that lead the walking and the car lessons.
struct GuidePoint {
    int32_t index;
    void (LevelManager::*show)();
};
static constexpr GuidePoint kGuidePoints[] = {
    {0, &LevelManager::SetTutorialModeCheckPoint},
    {FullTutorial::kCarLesson, &LevelManager::SetTutorialModeCar},
};

void FullTutorial::presetCamera() {
    auto* rig = engine().findFirst<CameraRigCustomInput>(true);
    if (!rig) {
        fc::logError(gameObject().name + ": no CameraRigCustomInput; the lesson's view is kept");
        return;
    }
    void (CameraRigCustomInput::*set)() = &CameraRigCustomInput::SetStartPosition;
    for (const CameraPreset& p : kCameraPresets)
        if (p.index == tutorialIndex) set = p.set;
    (rig->*set)();
    // A lesson start is a cut: the view snaps behind the placed hero instead of swinging there.
    if (fc::VirtualCamera* view = rig->cam.get()) view->resetHistory();
}

void FullTutorial::StartTask(TutorialTask* task) {
    if (!task) {
        fc::logError(gameObject().name + ": FullTutorial.allTutorialTasks[" +
                     std::to_string(tutorialIndex) + "] is missing; the lesson is skipped");
        return;
    }
    GamePlayUI* ui = GamePlayUI::Instance();
    if (tutorialIndex == kCarLesson && ui) levelsetup::setShown(ui->heroJoyStick, true);
    if (LevelManager* lm = LevelManager::Instance())
        for (const GuidePoint& g : kGuidePoints)
            if (g.index == tutorialIndex) (lm->*g.show)();
    TutorialTask* previous = currentTask.get();
    if (previous && previous != task) previous->EndTask();
    task->StartTask();
    currentTask = task->handleAs<TutorialTask>();
    // After the lesson has placed the hero: the start view sits behind its new heading.
    presetCamera();
}

void FullTutorial::TaskisCompleted() {
    if (pending_) return;
    pending_ = true;
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->ShowFadeEffect();
    invoke("ShowWelldone", kWelldoneDelay);
}

void FullTutorial::ShowWelldone() {
    levelsetup::setShown(welldonePanal, true);
    invoke("DisableWelldone", kWelldoneTime);
    invoke("StartNextTutorial", kNextTaskDelay);
}

void FullTutorial::DisableWelldone() {
    levelsetup::setShown(welldonePanal, false);
}

void FullTutorial::StartNextTutorial() {
    ++tutorialIndex;
    // Past the last lesson nothing starts and the pending completion stays: the car lesson
    // ends the training itself.
    if (tutorialIndex >= static_cast<int32_t>(allTutorialTasks.size())) return;
    StartTask(allTutorialTasks[static_cast<size_t>(tutorialIndex)].get());
    pending_ = false;
}

void FullTutorial::notSupported(const char* op) const {
    fc::logError(gameObject().name + ": FullTutorial." + op +
                 " is not implemented in tutorial mode; ignored");
}

void FullTutorial::TaskisStarted() {
    notSupported("TaskisStarted");
}
void FullTutorial::TaskIsFailed() {
    notSupported("TaskIsFailed");
}
void FullTutorial::TaskTimeIsUp() {
    notSupported("TaskTimeIsUp");
}

void FullTutorial::LookInput() {
    if (tutorialIndex != kLookLesson) return;
    TutorialTask* task = currentTask.get();
    if (!task || task->isTaskUsed) return;
    task->TaskIsPeformed();
    TaskisCompleted();
}

void FullTutorial::PunchHit(fc::GameObject& hit) {
    if (auto* dummy = hit.getComponentInParent<TutorialFighter>()) dummy->DoDamage();
}

// The fourth report completes the lesson; later ones only count. Only the lesson that teaches
// it counts: props burn all over the city (a crashed car, an armoured car's shell), and those
// would complete a lesson before it starts.
void FullTutorial::countProp(int32_t& counter, int32_t lesson) {
    if (tutorialIndex != lesson) return;
    if (counter++ == kPropsToDestroy - 1) TaskisCompleted();
}

void FullTutorial::PropIsDestroyed() {
    countProp(propFired, kEyeLesson);
}

void FullTutorial::PropIsDestroyedWithRunning() {
    countProp(runningFired, kRunLesson);
}

void FullTutorial::CarEntered() {
    if (carEntered_) return; // the training ends once, however often the hero gets in
    carEntered_ = true;
    const TutorialTask* carTask = kCarLesson < static_cast<int32_t>(allTutorialTasks.size())
                                      ? allTutorialTasks[static_cast<size_t>(kCarLesson)].get()
                                      : nullptr;
    fc::GameObject* content = carTask ? carTask->tutorialData.get() : nullptr;
    if (fc::GameObject* marker = content ? content->child(size_t{0}) : nullptr)
        marker->setActive(false);
    else
        fc::logError(gameObject().name + ": allTutorialTasks[6] or the first child of its "
                                         "tutorialData is missing; no marker to hide");
    GamePlayUI* ui = GamePlayUI::Instance();
    if (ui) levelsetup::setShown(ui->carRaceHandTutorial, true);
    if (TutorialTask* task = currentTask.get()) levelsetup::setShown(task->uiData, false);
    if (LevelManager* lm = LevelManager::Instance()) lm->SetTutorialModeParkingPoint();
    invoke("CompleteTraining", kTrainingDelay);
}

void FullTutorial::CompleteTraining() {
    if (EventManager* hub = EventManager::Instance())
        hub->CompleteMission();
    else
        fc::logError(gameObject().name + ": no EventManager; the training cannot complete");
}
