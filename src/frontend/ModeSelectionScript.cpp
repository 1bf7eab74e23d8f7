/*
 * Handles the choice between story and open world and carries it to gameplay as flags on the
 * GameManager. The story handler only sets flags, and leaving the screen is the job of
 * OnClickNext. The open-world handler also starts a timed chain, OnClickOpenWorld to ShowLoading
 * to LoadGamePlay, in which each step schedules the next. Calls to RemoteControl are skipped when
 * there is none, and the flow goes on.
 */
#include "frontend/ModeSelectionScript.h"

#include "frontend/MainMenuInstance.h"
#include "frontend/MenuServices.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

// ShowLoading and LoadGamePlay are started by name through invoke, so these strings and the ones
// passed there must change together.
void ModeSelectionScript::describe(fc::ClassBuilder<ModeSelectionScript>& c) {
    c.field("loadingPanal", &ModeSelectionScript::loadingPanal);
    c.op("OnClickMissionMode", &ModeSelectionScript::OnClickMissionMode);
    c.op("OnClickOpenWorld", &ModeSelectionScript::OnClickOpenWorld);
    c.op("ShowLoading", &ModeSelectionScript::ShowLoading);
    c.op("LoadGamePlay", &ModeSelectionScript::LoadGamePlay);
}

void ModeSelectionScript::OnShow() {
    menu::logEvent("Open_ModeSelection");
    Panal::OnShow();
}

void ModeSelectionScript::OnClickNext() {
    // The base also ignores a repeated tap but returns silently, so without this test a second tap
    // would still reach the interstitial call.
    if (isNextClicked) return;
    Panal::OnClickNext();
    menu::interstitialUnlessFirstRun(engine());
}

void ModeSelectionScript::OnClickBack() {
    if (isBackClicked) return;
    Panal::OnClickBack();
    if (RemoteControl* rc = RemoteControl::Instance()) rc->ShowInterstitial();
}

void ModeSelectionScript::OnClickMissionMode() {
    if (RemoteControl* rc = RemoteControl::Instance()) rc->LogLevelStart("Career_Mode", 1);
    if (GameManager* gm = GameManager::Instance()) {
        gm->IsTutorialMode = false;
        gm->IsFreeMode = false;
    }
}

void ModeSelectionScript::OnClickOpenWorld() {
    if (loadRequested_) return; // a second tap must not schedule a second load
    loadRequested_ = true;
    if (RemoteControl* rc = RemoteControl::Instance()) rc->LogLevelStart("Free_Mode", 1);
    if (GameManager* gm = GameManager::Instance()) {
        gm->IsTutorialMode = false;
        gm->IsFreeMode = true;
    }
    if (MainMenuInstance* mm = MainMenuInstance::Instance()) mm->ShowScreenEffect();
    // The wait lets the fade reach black before the loading panel appears.
    invoke("ShowLoading", kSwapDelay);
}

void ModeSelectionScript::ShowLoading() {
    if (RemoteControl* rc = RemoteControl::Instance()) rc->ShowSquareBanner();
    setActive(loadingPanal, true);
    invoke("LoadGamePlay", kLoadDelay);
}

void ModeSelectionScript::LoadGamePlay() {
    engine().scenes().loadScene(kGamePlayScene);
}
