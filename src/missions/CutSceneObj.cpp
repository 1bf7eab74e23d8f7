/*
 * Plays one dialogue cut scene from request to end. PlayCutScene keeps the caller's callback and
 * starts the chain: CutSceneFun waits out the delay, CutScene switches the scene's objects on and
 * gives the text to the manager, and dialogueEnded runs the callback and tells an enclosing
 * MissionCutScene. The playing_ flag spans all of it, the wait included. Blast cameras are
 * separate: onStart picks them from the van counter.
 */
#include "missions/CutSceneObj.h"

#include "level/MissionCutScene.h"
#include "missions/MissionTask.h"

#include "missions/CutSceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "state/StoreKeys.h"

// The strings passed to invoke, "CutScene" and "EnableExplosion", are spelled as the ops here;
// keep them alike.
void CutSceneObj::describe(fc::ClassBuilder<CutSceneObj>& c) {
    c.field("friendAnim", &CutSceneObj::friendAnim);
    c.field("cutSceneCamera", &CutSceneObj::cutSceneCamera);
    c.field("secCamera", &CutSceneObj::secCamera);
    c.field("playerPosition", &CutSceneObj::playerPosition);
    c.field("cutSceneManager", &CutSceneObj::cutSceneManager);
    c.field("s", &CutSceneObj::s);
    c.field("dailogsSounds", &CutSceneObj::dailogsSounds);
    c.field("cutSceneAudioSource", &CutSceneObj::cutSceneAudioSource);
    c.field("isBlastCutScene", &CutSceneObj::isBlastCutScene);
    c.field("task", &CutSceneObj::task);
    c.field("cams", &CutSceneObj::cams);
    c.field("ss", &CutSceneObj::ss);
    c.op("StartCutScene", &CutSceneObj::StartCutScene);
    c.op("CutSceneFun", &CutSceneObj::CutSceneFun);
    c.op("CutScene", &CutSceneObj::CutScene);
    c.op("ShowExplosion", &CutSceneObj::ShowExplosion);
    c.op("EnableExplosion", &CutSceneObj::EnableExplosion);
}

// The van counter of the level's MissionTask.
int32_t CutSceneObj::vanIndex() const {
    fc::GameObject* holder = task.get();
    const MissionTask* t = holder ? holder->getComponent<MissionTask>() : nullptr;
    if (!t) {
        fc::logError("CutSceneObj on \"" + gameObject().name +
                     "\": no MissionTask in task; every camera is shown");
        return 0;
    }
    return t->currentVanIndex;
}

void CutSceneObj::onStart() {
    if (fc::AudioSource* voice = cutSceneAudioSource.get())
        voice->volume = storekeys::get(engine().store(), storekeys::BgMusicVolume);
    if (!isBlastCutScene) return;
    // Van 0 still to come: every camera; van k: the cameras from index k on (k <= 3).
    const int32_t from = vanIndex();
    // A counter outside 0 to 3 switches on no camera. With four cams and a counter of 2, cams 2
    // and 3 come on.
    if (from < 0 || from > 3) return;
    for (size_t i = static_cast<size_t>(from); i < cams.size(); ++i)
        if (fc::GameObject* cam = cams[i].get()) cam->setActive(true);
}

void CutSceneObj::StartCutScene() {
    CutSceneFun();
}

void CutSceneObj::CutSceneFun() {
    if (!cutSceneManager) {
        fc::logError("CutSceneObj on \"" + gameObject().name + "\": no cutSceneManager to play \"" +
                     s.substr(0, 24) + "...\"; it ends at once");
        // This runs the callback inside the PlayCutScene call, so a caller can be told of the end
        // before that call returns.
        dialogueEnded(); // a mission waiting on it goes on
        return;
    }
    // Set before the wait, so CutScenePlaying is already true during the 1.7 s.
    playing_ = true;
    invoke("CutScene", kStartDelay);
}

void CutSceneObj::CutScene() {
    CutSceneManager* manager = cutSceneManager.get();
    if (!manager) return;
    // The scene's own object (its dialogue panel) comes on with it; EndCutScene hides it.
    gameObject().setActive(true);
    if (fc::GameObject* cam = cutSceneCamera.get())
        cam->setActive(true);
    else
        fc::logError("CutSceneObj on \"" + gameObject().name + "\": cutSceneCamera is not set");
    if (fc::GameObject* cam = secCamera.get()) cam->setActive(true);
    if (fc::Animator* f = friendAnim.get()) f->gameObject().setActive(true);
    // The manager turns the music down when its object comes on, so it comes on now.
    manager->gameObject().setActive(true);
    // CutScene is an op too and can be entered without CutSceneFun, so the flag is set here as
    // well.
    playing_ = true;
    fc::trace("cutscene", {{"name", gameObject().name}, {"state", "dialogue"}});
    manager->StartCutSceneDailogues(s, friendAnim.get(), this);
}

void CutSceneObj::ShowExplosion() {
    invoke("EnableExplosion", kExplosionDelay);
}

void CutSceneObj::EnableExplosion() {
    for (const auto* cam : {&cutSceneCamera, &secCamera})
        if (fc::GameObject* o = cam->get()) o->setActive(true);
}

void CutSceneObj::PlayCutScene(std::function<void()> ended) {
    // Stored first, because without a manager StartCutScene ends the scene at once and needs the
    // callback by then.
    ended_ = std::move(ended);
    StartCutScene();
}

void CutSceneObj::dialogueEnded() {
    playing_ = false;
    fc::trace("cutscene", {{"name", gameObject().name}, {"state", "ended"}});
    // The member is emptied before the call, so a callback that starts this scene again can store
    // a new one without losing it, and a repeated end finds nothing to run.
    std::function<void()> ended = std::move(ended_);
    ended_ = {};
    if (ended) ended();
    // Inside a mission's timed cut scene the dialogue ends it (once; the timed end is dropped).
    if (MissionCutScene* scene = gameObject().getComponentInParent<MissionCutScene>())
        scene->EndCutSceneByDialogue();
}
