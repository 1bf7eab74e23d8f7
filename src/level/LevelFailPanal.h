#pragma once
// The level-fail panel: counts up its four read-outs (nothing is paid) and offers next,
// restart, main menu and a skip of the level by a rewarded ad, which hands over to the
// level-complete panel as if the level had been completed. Only the first load button acts.
//
// Scene: the component sits on GamePlayUI.LevelFailPanel (hidden at start) with the texts
// `scoreText`, `timeText`, `coinText`, `totalCoinsText` and buttons calling OnClickNextBtn,
// OnClickRestart, OnClickMainMenu and TrySkipLevel. The skip needs GamePlayUI's
// LevelCompletePanel to carry a LevelCompletePanal.
#include "level/LevelEndPanal.h"

class LevelFailPanal : public LevelEndPanal {
    FC_COMPONENT(LevelFailPanal, LevelEndPanal)
public:
    bool isLevelSkipped = false; // the skip reward acts once

    void OnShow() override;
    void OnClickNextBtn();
    void OnClickRestart();
    void OnClickMainMenu();
    void TrySkipLevel();
    void LevelIsSkipped();
};
