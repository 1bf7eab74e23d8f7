#pragma once
// The settings screen over the menus: music and effects switches (mixer snapshots),
// volume and sensitivity sliders, a three-step difficulty bar shown only, and the graphics
// level. Hides the menu's hero models while it is shown.
#include "frontend/Panal.h"

#include <vector>

namespace fc {
class Slider;
}

class SettingScript : public Panal {
    FC_COMPONENT(SettingScript, Panal)
public:
    fc::Handle<fc::GameObject> characters;
    bool isCharcterOn = false;
    fc::Handle<fc::Slider> controlSensitivity;
    fc::Handle<fc::Slider> soundSliderNew;
    fc::Handle<fc::Slider> musicSliderNew;
    int32_t currentControls = 0;
    int32_t currentQuality = 0;
    int32_t currentGraphics = 0;
    std::vector<fc::Handle<fc::GameObject>> graphics;
    fc::Handle<fc::GameObject> bgmOn;
    fc::Handle<fc::GameObject> bgmOf;
    fc::Handle<fc::GameObject> soundFxOn;
    fc::Handle<fc::GameObject> soundFxOf;
    fc::Handle<fc::Slider> difficultySlider;
    fc::Handle<fc::GameObject> easyFill;
    fc::Handle<fc::GameObject> mediumFill;
    fc::Handle<fc::GameObject> hardFill;
    bool isBgm = true;
    bool isFx = true;

    static constexpr float kSnapshotTime = 1.0f;
    static constexpr float kDifficultyTime = 0.25f;

    void OnShow() override;
    void OnHide() override;
    void OnStart() override {}

    void OnclickOnBGM();
    void OnclickOffBGM();
    void OnclickOnSoundFx();
    void OnclickOffSoundFx();
    void UpdateSound();
    void OnClickEasyDifficulty();
    void OnClickNormalDifficulty();
    void OnClickHardDifficulty();
    void OnSensitivityChange();
    void OnSoundChange();
    void OnMusicChange();
    void OnClickRightGraphics();
    void OnClickLeftGraphics();
    void SetGraphicsHigh();
    void SetGraphicsMedium();
    void SetGraphicsLow();

    // The snapshot field of the sound manager for the two switches.
    static const char* snapshotFor(bool music, bool effects);

private:
    void setDifficulty(float value, int segments);
    void setGraphics(int level);
};

// Hides `models` while an overlay is shown; `hidden` remembers that this overlay did it.
void hideModelsUnder(const fc::Handle<fc::GameObject>& models, bool& hidden);
void showModelsAgain(const fc::Handle<fc::GameObject>& models, bool& hidden);
