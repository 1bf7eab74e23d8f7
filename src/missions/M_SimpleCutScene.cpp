/*
 * Plays a camera rig for a set time, then reports to the nearest mission script. Init schedules
 * CompleteCutScene, which fades and schedules CompleteTask, which reports; ended_ lets either the
 * timed end or the dialogue's end through, not both.
 */
#include "missions/M_SimpleCutScene.h"

#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "platform/core/Log.h"

void M_SimpleCutScene::describe(fc::ClassBuilder<M_SimpleCutScene>& c) {
    c.field("cam", &M_SimpleCutScene::cam);
    c.field("time", &M_SimpleCutScene::time);
    c.op("Init", &M_SimpleCutScene::Init);
    c.op("CompleteCutScene", &M_SimpleCutScene::CompleteCutScene);
    c.op("CompleteTask", &M_SimpleCutScene::CompleteTask);
    c.op("EndCutSceneByDialogue", &M_SimpleCutScene::EndCutSceneByDialogue);
}

void M_SimpleCutScene::Init() {
    ended_ = false;
    if (fc::GameObject* rig = cam.get()) {
        rig->setActive(false); // restarts the rig's own timeline
        rig->setActive(true);
    } else {
        fc::logError(gameObject().name + ": M_SimpleCutScene.cam is missing; no cut-scene camera");
    }
    invoke("CompleteCutScene", time);
}

void M_SimpleCutScene::CompleteCutScene() {
    if (ended_) return;
    ended_ = true;
    if (GamePlayUI* ui = GamePlayUI::Instance()) ui->ShowFadeEffect();
    invoke("CompleteTask", kReportDelay);
}

void M_SimpleCutScene::EndCutSceneByDialogue() {
    if (ended_) return;
    // Has to come before CompleteCutScene, which schedules the report that a later cancel would
    // drop. With time 10 and a dialogue over at 4, the report goes out at 5.5, not 11.5.
    cancelInvokes(); // the timed end would advance the chain a second time
    CompleteCutScene();
}

void M_SimpleCutScene::CompleteTask() {
    taskCompleted = true;
    missions::reportCompleted(missions::nearest(gameObject()), gameObject(), "nearest");
}
