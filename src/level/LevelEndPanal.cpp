/*
 * Counts four read-outs up in turn and carries out the buttons that leave the scene. startStage
 * forms a chain: it starts one tween, whose completion starts the next stage, while Tick writes
 * the read-outs whose flag is raised. stage_ tells where the chain stands and equals kStages when
 * idle. A load button passes loadAllowed and GamePlayUI's claim, raises isLevelLoading and then
 * schedules its load operation by name. The same isLevelLoading makes rewardCanAct turn away a
 * reward that arrives too late.
 */
#include "level/LevelEndPanal.h"

#include "audio/SoundManager.h"
#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

namespace {

// Member pointers that describe one stage, so the counting code treats score, time, coins and
// total alike.
struct PanelCountStage {
    float LevelEndPanal::*value;
    float LevelEndPanal::*target;
    bool LevelEndPanal::*flag;
    fc::Handle<fc::Text> LevelEndPanal::*text;
};
// The order here is the counting order. The total has to stay last, because LevelCompletePanal
// takes kStages - 1 as its index.
constexpr PanelCountStage kCountStages[LevelEndPanal::kStages] = {
    {&LevelEndPanal::scoreVal, &LevelEndPanal::winScore, &LevelEndPanal::isScoreUpdating,
     &LevelEndPanal::scoreText},
    {&LevelEndPanal::timeVal, &LevelEndPanal::winTime, &LevelEndPanal::isTimeUpdating,
     &LevelEndPanal::timeText},
    {&LevelEndPanal::coinVal, &LevelEndPanal::winCoins, &LevelEndPanal::isCoinsUpdating,
     &LevelEndPanal::coinText},
    {&LevelEndPanal::totalCoinsVal, &LevelEndPanal::winTotalCoins,
     &LevelEndPanal::isTotalCoinUpdating, &LevelEndPanal::totalCoinsText},
};

} // namespace

// The two load operations must stay registered under these names, since runLoadButton passes them
// to invoke as strings.
void LevelEndPanal::describe(fc::ClassBuilder<LevelEndPanal>& c) {
    c.field("scoreVal", &LevelEndPanal::scoreVal);
    c.field("timeVal", &LevelEndPanal::timeVal);
    c.field("coinVal", &LevelEndPanal::coinVal);
    c.field("totalCoinsVal", &LevelEndPanal::totalCoinsVal);
    c.field("scoreText", &LevelEndPanal::scoreText);
    c.field("timeText", &LevelEndPanal::timeText);
    c.field("coinText", &LevelEndPanal::coinText);
    c.field("totalCoinsText", &LevelEndPanal::totalCoinsText);
    c.field("isScoreUpdating", &LevelEndPanal::isScoreUpdating);
    c.field("isTimeUpdating", &LevelEndPanal::isTimeUpdating);
    c.field("isCoinsUpdating", &LevelEndPanal::isCoinsUpdating);
    c.field("isTotalCoinUpdating", &LevelEndPanal::isTotalCoinUpdating);
    c.field("winScore", &LevelEndPanal::winScore);
    c.field("winTime", &LevelEndPanal::winTime);
    c.field("winCoins", &LevelEndPanal::winCoins);
    c.field("winTotalCoins", &LevelEndPanal::winTotalCoins);
    c.field("IsNextLevelCicked", &LevelEndPanal::IsNextLevelCicked);
    c.field("isLevelLoading", &LevelEndPanal::isLevelLoading);
    c.op("Tick", &LevelEndPanal::Tick);
    c.op("LoadLevelGamePlay", &LevelEndPanal::LoadLevelGamePlay);
    c.op("LoadLevelMainMenu", &LevelEndPanal::LoadLevelMainMenu);
}

// ---- counting --------------------------------------------------------------------------

void LevelEndPanal::writeReadout(int stage) {
    const PanelCountStage& s = kCountStages[stage];
    if (fc::Text* t = (this->*s.text).get()) t->text = fc::formatTwoDigits(this->*s.value);
}

// The flags decide here, not stage_, so LevelCompletePanal can raise the total's flag and have it
// followed after the stages have ended.
void LevelEndPanal::Tick() {
    for (int i = 0; i < kStages; ++i)
        if (this->*kCountStages[i].flag) writeReadout(i);
}

// An earlier count has to go first; left running, its completion would start stages alongside the
// new ones.
void LevelEndPanal::StartCounting() {
    stageTween_.kill();
    startStage(0);
}

// Closes the stage before, then opens this one. Each stage takes 0.2 s of delay and 1.2 s of
// counting, so the four together last about 5.6 s.
void LevelEndPanal::startStage(int stage) {
    if (stage > 0) {
        // The tween's last value lands after this frame's Tick; show it before letting go.
        writeReadout(stage - 1);
        this->*kCountStages[stage - 1].flag = false;
    }
    stage_ = stage;
    // The call with stage 4 comes from the total's completion: it has just written the final
    // total, and stage_ now holds the idle value.
    if (stage >= kStages) return;
    const PanelCountStage& s = kCountStages[stage];
    this->*s.flag = true;
    auto self = handleAs<LevelEndPanal>();
    float LevelEndPanal::*value = s.value;
    // Unscaled: the panels count while the game may be paused behind them.
    stageTween_ = fc::Tweens::of(engine())
                      .value(
                          this->*s.value, this->*s.target, kCountSeconds,
                          [self, value](float v) {
                              // The panel may be destroyed while the tween runs, so it is looked
                              // up through its handle on each step.
                              if (LevelEndPanal* p = self.get()) p->*value = v;
                          },
                          handle().token())
                      .setDelay(kCountDelay)
                      .setUnscaled()
                      .onComplete([self, stage] {
                          if (LevelEndPanal* p = self.get()) p->startStage(stage + 1);
                      });
}

// Begins at the running stage because earlier ones have reached their targets. With stage_ at 1
// and lastStage at 3, time and coins jump to their targets and the total is left alone. When the
// count is already idle nothing changes.
void LevelEndPanal::StopCountingAt(int lastStage) {
    if (stage_ >= kStages) return;
    stageTween_.kill();
    for (int i = stage_; i < lastStage && i < kStages; ++i) {
        const PanelCountStage& s = kCountStages[i];
        this->*s.value = this->*s.target;
        writeReadout(i);
        this->*s.flag = false;
    }
    stage_ = kStages;
}

// A count cut off by hiding keeps its partial values, and the next StartCounting goes on from
// them.
void LevelEndPanal::OnHide() {
    stageTween_.kill();
    stage_ = kStages;
}

// ---- buttons -----------------------------------------------------------------------------

bool LevelEndPanal::loadAllowed(const char* button) const {
    // isLevelLoading covers the buttons of this panel, while isLoadingScene covers loads claimed
    // elsewhere through GamePlayUI.
    const GamePlayUI* ui = GamePlayUI::Instance();
    if (!isLevelLoading && !(ui && ui->isLoadingScene())) return true;
    fc::logInfo(classInfo().name + "." + button +
                ": a scene load is already under way; tap ignored");
    return false;
}

bool LevelEndPanal::runLoadButton(const LoadButton& b) {
    if (!loadAllowed(b.name)) return false;
    GamePlayUI* ui = GamePlayUI::Instance();
    // The claim comes before any side effect, so a refusal leaves isLevelLoading, the ads and the
    // level selection untouched.
    if (ui && !ui->claimSceneLoad(b.name)) return false;
    // Raised before the ad calls, so a tap or a reward that arrives from here on is turned away.
    isLevelLoading = true;
    RemoteControl* rc = RemoteControl::Instance();
    if (b.ads && rc) {
        rc->ShowInterstitial();
        rc->ShowSquareBanner();
    }
    SoundManager* sm = SoundManager::Instance();
    if (b.click && sm) sm->PlayButtonClickSound();
    if (ui) levelsetup::setShown(ui->LoadingPanel, true);
    // The level advances before the load is scheduled, so the scene that comes up finds the new
    // selection.
    if (b.nextLevel) {
        if (GameManager* gm = GameManager::Instance()) levelsetup::advanceToNextLevel(*gm);
        IsNextLevelCicked = true;
    }
    levelsetup::resetTime(engine());
    invoke(b.load, b.delay);
    return true;
}

// Time is reset once more here, since the delay between the tap and the load leaves room for it to
// be changed again.
void LevelEndPanal::LoadLevelGamePlay() {
    levelsetup::resetTime(engine());
    engine().scenes().loadScene(levelsetup::kGameplayScene);
}

void LevelEndPanal::LoadLevelMainMenu() {
    levelsetup::resetTime(engine());
    engine().scenes().loadScene(levelsetup::kMainMenuScene);
}

// activeInHierarchy also turns false when a parent is hidden, so a panel that is itself switched
// on inside a hidden object does not count as shown.
bool LevelEndPanal::rewardCanAct(const char* reward) const {
    if (gameObject().activeInHierarchy() && !isLevelLoading) return true;
    fc::logInfo(std::string(reward) + " dropped: " + classInfo().name + " is no longer shown");
    return false;
}
