/*
 * Runs a countdown that ends in a failed level unless a rewarded ad brings the hero back first.
 * onFrame lowers the timer and calls MissionFail at the end; OnClickWatchVideo asks for the ad,
 * whose reward comes back through ReviveHero. The isTimeout flag joins the two paths: once it is
 * set, the countdown stops and both the ad request and a late reward are turned away.
 */
#include "level/RevivePanal.h"

#include "level/GamePlayUI.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

#include <algorithm>

void RevivePanal::describe(fc::ClassBuilder<RevivePanal>& c) {
    c.field("openWorldEarningText", &RevivePanal::openWorldEarningText);
    c.field("countdownFill", &RevivePanal::countdownFill);
    c.field("timer", &RevivePanal::timer);
    c.field("isTimeout", &RevivePanal::isTimeout);
    c.op("OnClickWatchVideo", &RevivePanal::OnClickWatchVideo);
    c.op("ReviveHero", &RevivePanal::ReviveHero);
    c.op("MissionFail", &RevivePanal::MissionFail);
}

void RevivePanal::onCreate() {
    // Taken before onFrame starts lowering the timer, because showTimer needs the full length to
    // work out the ring's share.
    fullTime_ = timer;
}

void RevivePanal::onEnable() {
    if (!isTimeout) showTimer();
}

void RevivePanal::onFrame() {
    if (isTimeout) return;
    timer -= time().deltaTime;
    showTimer();
    // A timer that lands exactly on 0 waits one more frame before the level fails.
    if (timer < 0) {
        isTimeout = true;
        MissionFail();
    }
}

void RevivePanal::showTimer() {
    if (fc::Text* t = openWorldEarningText.get()) t->text = fc::formatTwoDigits(timer);
    // With 2.5 of 10 seconds left the ring is a quarter full. The clamp covers the last frame,
    // when the timer is already negative, and a zero length gives an empty ring instead of a
    // division by zero.
    if (fc::Image* ring = countdownFill.get())
        ring->fillAmount = fullTime_ > 0 ? std::clamp(timer / fullTime_, 0.0f, 1.0f) : 0.0f;
}

void RevivePanal::OnClickWatchVideo() {
    if (isTimeout || !engine().app().internetReachable()) return;
    GameManager* gm = GameManager::Instance();
    RemoteControl* rc = RemoteControl::Instance();
    if (!gm || !rc) {
        fc::logError("RevivePanal.OnClickWatchVideo: no GameManager or RemoteControl");
        return;
    }
    // Set before the request, because ReviveHero clears it: set afterwards, it would stay on if
    // the reward arrived during the call.
    gm->isReviving = true;
    rc->ShowRewarded(RewardCallBack::operation(*this, "ReviveHero"));
}

void RevivePanal::ReviveHero() {
    // Cleared ahead of the tests below, so a reward that is then dropped does not leave the flag
    // on.
    if (GameManager* gm = GameManager::Instance()) gm->isReviving = false;
    // Once the countdown has failed the level, the hero stays down under the fail panel.
    if (isTimeout || !gameObject().activeInHierarchy()) {
        fc::logInfo("Revive dropped: the revive offer is over");
        return;
    }
    if (GamePlayUI* ui = GamePlayUI::Instance())
        ui->ReviveHero();
    else
        fc::logError("RevivePanal.ReviveHero: no GamePlayUI; the hero is not revived");
}

void RevivePanal::MissionFail() {
    // Also reached by the panel's decline button: the offer is over either way, and the level
    // fails once.
    isTimeout = true;
    // isTimeout cannot serve as this guard, since onFrame sets it before calling here.
    if (levelFailed_) return;
    levelFailed_ = true;
    if (GamePlayUI* ui = GamePlayUI::Instance())
        ui->OnLevelFailed();
    else
        fc::logError("RevivePanal.MissionFail: no GamePlayUI; the level cannot fail");
}
