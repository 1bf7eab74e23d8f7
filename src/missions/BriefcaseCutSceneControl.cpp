/*
 * Pauses and resumes a briefcase animation by writing its animator's speed. onStart stores the
 * speed, StopAnimation sets it to 0 and shows the prompt, and StartAnimation restores it, called
 * directly or by onFrame when startAnimationNow is set. UpdateTask hands the finished task on.
 */
#include "missions/BriefcaseCutSceneControl.h"

#include "level/IMission.h"
#include "level/MissionCutScene.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

bool BriefcaseCutSceneControl::startAnimationNow = false;

void BriefcaseCutSceneControl::describe(fc::ClassBuilder<BriefcaseCutSceneControl>& c) {
    c.field("isTapRequired", &BriefcaseCutSceneControl::isTapRequired);
    c.field("briefCaseAnim", &BriefcaseCutSceneControl::briefCaseAnim);
    c.field("animSpeed", &BriefcaseCutSceneControl::animSpeed);
    c.field("taptoContinue", &BriefcaseCutSceneControl::taptoContinue);
    c.op("StartAnimation", &BriefcaseCutSceneControl::StartAnimation);
    c.op("StopAnimation", &BriefcaseCutSceneControl::StopAnimation);
    c.op("UpdateTask", &BriefcaseCutSceneControl::UpdateTask);
    c.op("EnableMainCam", &BriefcaseCutSceneControl::EnableMainCam);
}

void BriefcaseCutSceneControl::onStart() {
    // The animator's own speed replaces the animSpeed field, so a later StartAnimation has a value
    // to put back after StopAnimation wrote 0.
    if (fc::Animator* a = briefCaseAnim.get()) animSpeed = a->speed;
}

void BriefcaseCutSceneControl::onFrame() {
    if (!startAnimationNow) return;
    StartAnimation();
    // The flag is static, so the first instance to see it clears it for the others too.
    startAnimationNow = false;
}

void BriefcaseCutSceneControl::StartAnimation() {
    if (fc::Animator* a = briefCaseAnim.get()) a->speed = animSpeed;
    if (fc::GameObject* o = taptoContinue.get()) o->setActive(false);
}

void BriefcaseCutSceneControl::StopAnimation() {
    if (fc::Animator* a = briefCaseAnim.get()) a->speed = 0;
    if (fc::GameObject* o = taptoContinue.get()) o->setActive(true);
}

// The mission script on the root takes the report; inside a mission's timed cut scene the
// hand-over ends that cut scene instead, so the chain advances once.
void BriefcaseCutSceneControl::UpdateTask() {
    if (MissionCutScene* scene = gameObject().getComponentInParent<MissionCutScene>())
        return scene->EndCutSceneByDialogue();
    missions::reportCompleted(missions::onRoot(gameObject()), gameObject(), "root");
}
