/*
 * Shows the figures of a lost level and offers the ways on. The three load buttons share
 * runLoadButton and differ only in their tables. A skip takes two steps: TrySkipLevel asks for a
 * rewarded ad, and LevelIsSkipped, called back by name, hides this panel and hands over to
 * GamePlayUI::OnLevelComplete. isLevelSkipped lets one skip through, and isLevelLoading from the
 * base bars it once a load button has acted.
 */
#include "level/LevelFailPanal.h"

#include "level/GamePlayUI.h"
#include "level/LevelCompletePanal.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

namespace {

// Moves on to the following level although this one was lost. With no ad to show, it waits 0.2 s
// where the other two buttons wait 3 s.
const LevelEndPanal::LoadButton kFailNext{.name = "OnClickNextBtn",
                                          .ads = false,
                                          .click = true,
                                          .nextLevel = true,
                                          .load = "LoadLevelGamePlay",
                                          .delay = 0.2f};
const LevelEndPanal::LoadButton kFailRestart{.name = "OnClickRestart",
                                             .ads = false,
                                             .click = false,
                                             .nextLevel = false,
                                             .load = "LoadLevelGamePlay",
                                             .delay = 3};
// Of the three buttons on this panel, this is the one that brings up ads.
const LevelEndPanal::LoadButton kFailMenu{.name = "OnClickMainMenu",
                                          .ads = true,
                                          .click = true,
                                          .nextLevel = false,
                                          .load = "LoadLevelMainMenu",
                                          .delay = 3};

} // namespace

// "LevelIsSkipped" has to keep this spelling, because TrySkipLevel gives it to the ad callback as
// a string.
void LevelFailPanal::describe(fc::ClassBuilder<LevelFailPanal>& c) {
    c.field("isLevelSkipped", &LevelFailPanal::isLevelSkipped);
    c.op("OnClickNextBtn", &LevelFailPanal::OnClickNextBtn);
    c.op("OnClickRestart", &LevelFailPanal::OnClickRestart);
    c.op("OnClickMainMenu", &LevelFailPanal::OnClickMainMenu);
    c.op("TrySkipLevel", &LevelFailPanal::TrySkipLevel);
    c.op("LevelIsSkipped", &LevelFailPanal::LevelIsSkipped);
}

// Nothing in this class fills the win values, so the count runs to what the fields hold: 250, 500,
// 350 and 1750 unless they are set otherwise.
void LevelFailPanal::OnShow() {
    Panal::OnShow();
    StartCounting();
}

void LevelFailPanal::OnClickNextBtn() {
    runLoadButton(kFailNext);
}

void LevelFailPanal::OnClickRestart() {
    runLoadButton(kFailRestart);
}

void LevelFailPanal::OnClickMainMenu() {
    runLoadButton(kFailMenu);
}

void LevelFailPanal::TrySkipLevel() {
    if (isLevelSkipped || isLevelLoading || !engine().app().internetReachable()) return;
    GameManager* gm = GameManager::Instance();
    RemoteControl* rc = RemoteControl::Instance();
    if (!gm || !rc) {
        fc::logError("LevelFailPanal.TrySkipLevel: no GameManager or RemoteControl");
        return;
    }
    // Raised before the ad is requested and lowered at the top of LevelIsSkipped, so a dropped
    // reward does not leave it standing.
    gm->skipLevel = true;
    rc->ShowRewarded(RewardCallBack::operation(*this, "LevelIsSkipped"));
}

void LevelFailPanal::LevelIsSkipped() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->skipLevel = false;
    // The ad can end after the player has pressed a load button or the panel has gone; the skip is
    // then dropped with a log line.
    if (!rewardCanAct("Level skip") || isLevelSkipped) return;
    GamePlayUI* ui = GamePlayUI::Instance();
    // Tested before isLevelSkipped is set, so a failure here does not use up the one skip.
    if (!ui) {
        fc::logError("LevelFailPanal.LevelIsSkipped: no GamePlayUI; the level is not skipped");
        return;
    }
    isLevelSkipped = true;
    // This panel goes first, so the two end panels are not up together when the level completes.
    levelsetup::setShown(ui->LevelFailPanel, false);
    ui->OnLevelComplete();
    // The skip banner belongs to the complete panel, as this one is hidden by now.
    fc::GameObject* complete = ui->LevelCompletePanel.get();
    if (LevelCompletePanal* panel =
            complete ? complete->getComponent<LevelCompletePanal>() : nullptr)
        panel->ShowSkipNotification();
    else
        fc::logError("LevelFailPanal.LevelIsSkipped: GamePlayUI.LevelCompletePanel has no "
                     "LevelCompletePanal");
    if (gm) gm->LogDebug("Level Is Skipped");
}
