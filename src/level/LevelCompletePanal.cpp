/*
 * Runs the panel that ends a won level. OnShow pays through payReward before it starts the count,
 * because the count runs to the win values that the payment fills in. The base class does the
 * counting and the delayed scene loads; this class adds the typed title, the shakes and an ad
 * offer whose reward comes back through RewardIsDoubeled. The flags isRewardPaid and
 * isRewardDoubled each let one payment through, and isLevelLoading, raised by the base, shuts out
 * the offer once the scene is being left. The tweens run unscaled, so a paused game does not hold
 * them up.
 */
#include "level/LevelCompletePanal.h"

#include "audio/SoundManager.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

namespace {

// Index of the total read-out, 4 - 1 = 3. It is the last stage to count and the one that
// LevelCompletePanal treats specially.
constexpr int kTotalStage = LevelEndPanal::kStages - 1;

struct PanelShake {
    float strength;
    int vibrato;
    float randomness;
};
constexpr PanelShake kParticleShake{1, 10, 45};
constexpr PanelShake kStarShake{0.2f, 1, 2};
constexpr float kPanelShakeSeconds = 1;

// Starts one shake for each object that still exists. The shakes loop without end, so they run
// until stopPanelShakes kills them.
void shakePanelObjects(fc::Engine& engine, const std::vector<fc::Handle<fc::GameObject>>& objects,
                       const PanelShake& look) {
    for (const auto& h : objects)
        if (fc::GameObject* o = h.get())
            fc::Tweens::of(engine)
                .shakeScale(o->transform(), kPanelShakeSeconds, fc::Vec3(look.strength),
                            look.vibrato, look.randomness, false, true)
                .setLoops(-1)
                .setUnscaled();
}

// Finds each shake by the transform it was started on, so no tween handles need to be kept between
// showing and hiding.
void stopPanelShakes(fc::Engine& engine, const std::vector<fc::Handle<fc::GameObject>>& objects) {
    // Completing the cycle puts the scale back where the shake found it.
    for (const auto& h : objects)
        if (fc::GameObject* o = h.get()) fc::Tweens::of(engine).kill(&o->transform(), true);
}

// The load string is the name of an operation that LevelEndPanal::describe registers, so the two
// spellings must stay the same in all three of these tables.
const LevelEndPanal::LoadButton kCompleteNext{.name = "OnClickNextBtn",
                                              .ads = true,
                                              .click = true,
                                              .nextLevel = true,
                                              .load = "LoadLevelGamePlay",
                                              .delay = 3};
// Besides the restart button, this also serves "next" after the tutorial, which must load the
// gameplay scene without advancing the level.
const LevelEndPanal::LoadButton kCompleteRestart{.name = "OnClickRestart",
                                                 .ads = true,
                                                 .click = false,
                                                 .nextLevel = false,
                                                 .load = "LoadLevelGamePlay",
                                                 .delay = 3};
const LevelEndPanal::LoadButton kCompleteMenu{.name = "OnClickMainMenu",
                                              .ads = true,
                                              .click = true,
                                              .nextLevel = false,
                                              .load = "LoadLevelMainMenu",
                                              .delay = 3};

} // namespace

// Some of these names are used as strings elsewhere in the class: the ad callback asks for
// "RewardIsDoubeled", and invoke asks for the two Hide operations. A name changed here has to be
// changed there too.
void LevelCompletePanal::describe(fc::ClassBuilder<LevelCompletePanal>& c) {
    c.field("levelCompleteText", &LevelCompletePanal::levelCompleteText);
    c.field("doubleCoinsText", &LevelCompletePanal::doubleCoinsText);
    c.field("menuBtns", &LevelCompletePanal::menuBtns);
    c.field("noThanks", &LevelCompletePanal::noThanks);
    c.field("doubleReward", &LevelCompletePanal::doubleReward);
    c.field("particleParent", &LevelCompletePanal::particleParent);
    c.field("allParticles", &LevelCompletePanal::allParticles);
    c.field("allStars", &LevelCompletePanal::allStars);
    c.field("Rewardnotification", &LevelCompletePanal::Rewardnotification);
    c.field("SkipNotification", &LevelCompletePanal::SkipNotification);
    c.field("isRewardPaid", &LevelCompletePanal::isRewardPaid);
    c.field("isRewardDoubled", &LevelCompletePanal::isRewardDoubled);
    c.op("TryDoubleReward", &LevelCompletePanal::TryDoubleReward);
    c.op("RewardIsDoubeled", &LevelCompletePanal::RewardIsDoubeled);
    c.op("OnClickNoThanks", &LevelCompletePanal::OnClickNoThanks);
    c.op("ShowRewardNotification", &LevelCompletePanal::ShowRewardNotification);
    c.op("HideRewardNotification", &LevelCompletePanal::HideRewardNotification);
    c.op("ShowSkipNotification", &LevelCompletePanal::ShowSkipNotification);
    c.op("HideSkipNotification", &LevelCompletePanal::HideSkipNotification);
    c.op("OnClickNextBtn", &LevelCompletePanal::OnClickNextBtn);
    c.op("OnClickRestart", &LevelCompletePanal::OnClickRestart);
    c.op("OnClickMainMenu", &LevelCompletePanal::OnClickMainMenu);
}

// payReward has to come before StartCounting, since the first stage reads its target, winScore, as
// soon as it starts. After a second showing pays nothing, the count still runs to the values of
// the first payment.
void LevelCompletePanal::OnShow() {
    Panal::OnShow();
    payReward();
    GameManager* gm = GameManager::Instance();
    const bool tutorial = gm && gm->IsTutorialMode;
    if (fc::Text* title = levelCompleteText.get()) {
        title->text.clear();
        // A title tween left over from an earlier showing would go on writing into the text just
        // cleared.
        fc::Tweens::of(engine()).kill(title);
        fc::Tweens::of(engine())
            .text(
                title,
                [h = levelCompleteText](const std::string& s) {
                    // The handle is resolved again on each step, so a title destroyed while typing
                    // is skipped instead of written through a stale pointer.
                    if (fc::Text* t = h.get()) t->text = s;
                },
                tutorial ? "TRAINING COMPLETE" : "LEVEL COMPLETE!", kTitleSeconds, true,
                handle().token())
            .setUnscaled();
    }
    StartCounting();
    startEffects();
    // Once the reward is doubled the offer is not made again, and the menu buttons stay as
    // showMenuButtons left them.
    if (!isRewardDoubled) {
        setActive(doubleReward, true);
        setActive(noThanks, true);
        setActive(menuBtns, false);
    }
}

// The base ends the count; the looping shakes belong to this class and have to be ended here.
void LevelCompletePanal::OnHide() {
    LevelEndPanal::OnHide();
    stopEffects();
}

// The HUD's coins stay in view behind the panel: they show the balance the reward made.
static void showBalanceOnHud() {
    GamePlayUI* ui = GamePlayUI::Instance();
    if (HUDManager* hud = ui ? ui->hudManager.get() : nullptr) hud->ShowCoinBalance();
}

// Fills the four win values and adds their sum to the balance. A level with MaxReward 500, a time
// bonus of 150 and a coin bonus of 250 pays 900.
void LevelCompletePanal::payReward() {
    // Paid at the moment the panel shows, whatever the player does next; a second showing in
    // the same level pays nothing more.
    if (isRewardPaid) return;
    GameManager* gm = GameManager::Instance();
    // On this path the win values keep what they held before, and the panel still counts up to
    // them although nothing was paid.
    if (!gm) {
        fc::logError("LevelCompletePanal: no GameManager; the level reward is not paid");
        return;
    }
    // Set only once a GameManager is at hand, so a showing without one leaves the reward open for
    // a later showing.
    isRewardPaid = true;
    fc::Random& random = engine().random();
    winScore =
        static_cast<float>(gm->SelectedLevel ? gm->SelectedLevel->MaxReward : kRewardWithoutLevel);
    // The time and coin figures are drawn at random and do not measure how the level was played.
    winTime = static_cast<float>(random.range(100, 300));
    winCoins = static_cast<float>(random.range(200, 400));
    winTotalCoins = winScore + winTime + winCoins;
    gm->UpdateCurrencyStatus(static_cast<int32_t>(winTotalCoins));
    showBalanceOnHud();
}

void LevelCompletePanal::startEffects() {
    shakePanelObjects(engine(), allParticles, kParticleShake);
    shakePanelObjects(engine(), allStars, kStarShake);
}

void LevelCompletePanal::stopEffects() {
    stopPanelShakes(engine(), allParticles);
    stopPanelShakes(engine(), allStars);
}

// Tick and startStage reach this through the virtual call, so the offer's text follows the running
// total: while the total stands at 450, the offer reads 900.
void LevelCompletePanal::writeReadout(int stage) {
    LevelEndPanal::writeReadout(stage);
    if (stage == kTotalStage)
        if (fc::Text* t = doubleCoinsText.get()) t->text = fc::formatTwoDigits(2 * totalCoinsVal);
}

// ---- double reward -------------------------------------------------------------------------

void LevelCompletePanal::TryDoubleReward() {
    // A load under way also blocks the offer, since its reward would be dropped by rewardCanAct
    // anyway.
    if (isRewardDoubled || isLevelLoading || !engine().app().internetReachable()) return;
    GameManager* gm = GameManager::Instance();
    RemoteControl* rc = RemoteControl::Instance();
    if (!gm || !rc) {
        fc::logError("LevelCompletePanal.TryDoubleReward: no GameManager or RemoteControl");
        return;
    }
    // Raised before the ad is requested. RewardIsDoubeled lowers it first thing, even when the
    // reward itself is then dropped.
    gm->doubleReward = true;
    rc->ShowRewarded(RewardCallBack::operation(*this, "RewardIsDoubeled"));
}

// The reward arrives some time after TryDoubleReward, and by then the panel may be hidden or a
// load button pressed, so the conditions are checked afresh.
void LevelCompletePanal::RewardIsDoubeled() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->doubleReward = false;
    if (!rewardCanAct("Double reward")) return;
    // Without a first payment winTotalCoins is not a sum the player received, so there is nothing
    // to double.
    if (!gm || !isRewardPaid || isRewardDoubled) return;
    isRewardDoubled = true;
    // Adds the same total once more, not twice: with 900 paid on showing, another 900 makes the
    // 1800 that the read-out now counts to.
    gm->UpdateCurrencyStatus(static_cast<int32_t>(winTotalCoins));
    showBalanceOnHud();
    // The count may still be running; its last stage must not pull the total back down.
    StopCountingAt(kTotalStage);
    auto self = handleAs<LevelCompletePanal>();
    isTotalCoinUpdating = true; // the total read-out follows the doubled value from now on
    // Starts from the total as it stands. After a finished count that is 900 going to 1800; if an
    // earlier stage was still running, the total has not begun to count and rises to 1800 from its
    // old value.
    fc::Tweens::of(engine())
        .value(
            totalCoinsVal, 2 * winTotalCoins, kCountSeconds,
            [self](float v) {
                if (LevelCompletePanal* p = self.get()) p->totalCoinsVal = v;
            },
            handle().token())
        .setUnscaled();
    showMenuButtons();
    ShowRewardNotification();
}

// Declining costs nothing already earned, because payReward ran when the panel was shown.
void LevelCompletePanal::OnClickNoThanks() {
    showMenuButtons();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayButtonClickSound();
}

// Both ways out of the offer, doubling and declining, end here.
void LevelCompletePanal::showMenuButtons() {
    setActive(menuBtns, true);
    setActive(noThanks, false);
    setActive(doubleReward, false);
}

void LevelCompletePanal::ShowRewardNotification() {
    setActive(Rewardnotification, true);
    invoke("HideRewardNotification", kNotificationSeconds);
}

void LevelCompletePanal::HideRewardNotification() {
    setActive(Rewardnotification, false);
}

// LevelFailPanal calls this after a skipped level has opened the complete panel.
void LevelCompletePanal::ShowSkipNotification() {
    setActive(SkipNotification, true);
    invoke("HideSkipNotification", kNotificationSeconds);
}

void LevelCompletePanal::HideSkipNotification() {
    setActive(SkipNotification, false);
}

// ---- buttons -----------------------------------------------------------------------------

void LevelCompletePanal::OnClickNextBtn() {
    // Checked before IsTutorialMode is touched, so a tap that is ignored during a load leaves the
    // mode as it was.
    if (!loadAllowed("OnClickNextBtn")) return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->IsTutorialMode) {
        // After the training, "next" starts the level chosen before it.
        gm->IsTutorialMode = false;
        // kCompleteRestart leaves the selected level alone, where kCompleteNext would move past a
        // level not yet played.
        OnClickRestart();
        return;
    }
    runLoadButton(kCompleteNext);
}

void LevelCompletePanal::OnClickRestart() {
    runLoadButton(kCompleteRestart);
}

void LevelCompletePanal::OnClickMainMenu() {
    // The same order as in OnClickNextBtn: the check comes first, and only an accepted tap ends
    // the tutorial mode.
    if (!loadAllowed("OnClickMainMenu")) return;
    if (GameManager* gm = GameManager::Instance()) gm->IsTutorialMode = false;
    runLoadButton(kCompleteMenu);
}
