/*
 * Takes one lesson from start to end: starting shows the hero and the lesson's objects while the
 * instruction types itself out, performing the task hides the hint, and ending hides them again,
 * hero included. The hero is the first entry of GamePlayUI's heros, looked up on each call rather
 * than stored.
 */
#include "tutorial/TutorialTask.h"

#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void TutorialTask::describe(fc::ClassBuilder<TutorialTask>& c) {
    c.field("heroStartPos", &TutorialTask::heroStartPos);
    c.field("tutorialData", &TutorialTask::tutorialData);
    c.field("uiData", &TutorialTask::uiData);
    c.field("tutorailBtn", &TutorialTask::tutorailBtn);
    c.field("isTaskUsed", &TutorialTask::isTaskUsed);
    c.field("tutorialDesCription", &TutorialTask::tutorialDesCription);
    c.field("description", &TutorialTask::description);
    c.op("StartTask", &TutorialTask::StartTask);
    c.op("TaskIsPeformed", &TutorialTask::TaskIsPeformed);
    c.op("EndTask", &TutorialTask::EndTask);
}

static fc::GameObject* tutorialHero() {
    const GamePlayUI* ui = GamePlayUI::Instance();
    return ui ? levelsetup::at(ui->heros, 0) : nullptr;
}

void TutorialTask::StartTask() {
    typeDescription();
    fc::GameObject* hero = tutorialHero();
    if (hero) hero->setActive(true);
    gameObject().setActive(true);
    // Without a start pose the hero stays where it was, and that is no error; a pose without a
    // hero is logged.
    if (const fc::GameObject* start = heroStartPos.get()) {
        if (hero)
            hero->transform().setPositionAndRotation(start->transform().position(),
                                                     start->transform().rotation());
        else
            fc::logError(gameObject().name + ": TutorialTask has a start pose but no heros[0]");
    }
    for (const auto* shown : {&tutorialData, &uiData, &tutorailBtn})
        levelsetup::setShown(*shown, true);
}

void TutorialTask::typeDescription() {
    fc::Text* text = tutorialDesCription.get();
    if (!text) return;
    text->text.clear();
    fc::Tweens& tweens = fc::Tweens::of(engine());
    // A tween still typing into this label is killed first, or two texts would be written over
    // each other. The new tween's setter holds a handle, so a label destroyed during the two
    // seconds of typing is skipped.
    tweens.kill(text);
    tweens.text(
        text,
        [h = tutorialDesCription](const std::string& s) {
            if (fc::Text* t = h.get()) t->text = s;
        },
        description, kTypeSeconds, true, handle().token());
}

void TutorialTask::TaskIsPeformed() {
    if (isTaskUsed) return;
    isTaskUsed = true;
    levelsetup::setShown(uiData, false);
}

void TutorialTask::EndTask() {
    fc::logInfo("TaskEnded");
    if (fc::GameObject* hero = tutorialHero()) hero->setActive(false);
    for (const auto* hidden : {&tutorialData, &uiData, &tutorailBtn})
        levelsetup::setShown(*hidden, false);
    // Comes last, as it switches off the object this component sits on.
    gameObject().setActive(false);
}
