#pragma once
// The level-complete panel. Showing it pays the level reward at once (the selected level's
// MaxReward, or 1000 without a level, plus two random bonuses) and saves it; then the title
// types in, the four read-outs count up and the particles and stars shake. A rewarded ad
// can pay the same reward a second time (once). Next, restart and main menu load a scene
// after 3 s; only the first of them acts.
//
// Scene: the component sits on GamePlayUI.LevelCompletePanel, which starts hidden. It needs
// the texts `levelCompleteText`, `scoreText`, `timeText`, `coinText`, `totalCoinsText`,
// `doubleCoinsText` (on the double-reward button); `menuBtns` (the next, restart and
// main-menu buttons, calling OnClickNextBtn / OnClickRestart / OnClickMainMenu),
// `doubleReward` (calls TryDoubleReward) and `noThanks` (calls OnClickNoThanks); the banners
// `Rewardnotification` and `SkipNotification` (hidden); optional `particleParent`,
// `allParticles`, `allStars`. Showing the panel shows the offer and its decline button and
// hides `menuBtns` until the player doubles or declines.
#include "level/LevelEndPanal.h"

#include <vector>

class LevelCompletePanal : public LevelEndPanal {
    FC_COMPONENT(LevelCompletePanal, LevelEndPanal)
public:
    fc::Handle<fc::Text> levelCompleteText;
    fc::Handle<fc::Text> doubleCoinsText;
    fc::Handle<fc::GameObject> menuBtns;
    fc::Handle<fc::GameObject> noThanks;
    fc::Handle<fc::GameObject> doubleReward;
    fc::Handle<fc::GameObject> particleParent;
    std::vector<fc::Handle<fc::GameObject>> allParticles;
    std::vector<fc::Handle<fc::GameObject>> allStars;
    fc::Handle<fc::GameObject> Rewardnotification;
    fc::Handle<fc::GameObject> SkipNotification;
    bool isRewardPaid = false;    // the level reward is paid once per scene
    bool isRewardDoubled = false; // ... and doubled at most once

    static constexpr int32_t kRewardWithoutLevel = 1000;
    static constexpr float kTitleSeconds = 1;
    static constexpr float kNotificationSeconds = 2;

    void OnShow() override;
    void OnHide() override;
    void TryDoubleReward();
    void RewardIsDoubeled();
    void OnClickNoThanks();
    void ShowRewardNotification();
    void HideRewardNotification();
    void ShowSkipNotification();
    void HideSkipNotification();
    void OnClickNextBtn();
    void OnClickRestart();
    void OnClickMainMenu();

private:
    void payReward();
    void startEffects();
    void stopEffects();
    void showMenuButtons();
    void writeReadout(int stage) override;
};
