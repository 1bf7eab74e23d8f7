#pragma once
// The mode choice after the hero: story mode leads on to the mission grid, open world
// loads the gameplay scene behind the loading panel 3.5 s after the tap.
#include "frontend/Panal.h"

class ModeSelectionScript : public Panal {
    FC_COMPONENT(ModeSelectionScript, Panal)
public:
    fc::Handle<fc::GameObject> loadingPanal;

    static constexpr float kLoadDelay = 3.0f;
    static constexpr int kGamePlayScene = 2;

    void OnShow() override;
    void OnClickNext() override;
    void OnClickBack() override;

    void OnClickMissionMode();
    void OnClickOpenWorld();
    void ShowLoading();
    void LoadGamePlay();

private:
    bool loadRequested_ = false; // the scene load is scheduled once per screen
};
