#pragma once
// What the level-complete and level-fail panels share: four read-outs (score, time, coins,
// total) counted up one after another, each written in the "00" format while it counts; the
// scene-loading buttons, which act once per scene (a second tap, or a tap on another of
// them, does nothing); and the rule that a rewarded-ad reward acts only while its panel is
// shown and no scene load is under way.
//
// Scene: on the panel object itself (GamePlayUI.LevelCompletePanel / LevelFailPanel), so
// showing the object starts the count. `scoreText`, `timeText`, `coinText`, `totalCoinsText`
// are the read-outs; GamePlayUI.LoadingPanel is shown by the load buttons.
#include "frontend/Panal.h"
#include "platform/tween/Tween.h"

namespace fc {
class Text;
}
class GameManager;

class LevelEndPanal : public Panal {
    FC_COMPONENT(LevelEndPanal, Panal)
public:
    float scoreVal = 0;
    float timeVal = 0;
    float coinVal = 0;
    float totalCoinsVal = 0;
    fc::Handle<fc::Text> scoreText;
    fc::Handle<fc::Text> timeText;
    fc::Handle<fc::Text> coinText;
    fc::Handle<fc::Text> totalCoinsText;
    bool isScoreUpdating = false;
    bool isTimeUpdating = false;
    bool isCoinsUpdating = false;
    bool isTotalCoinUpdating = false;
    float winScore = 250;
    float winTime = 500;
    float winCoins = 350;
    float winTotalCoins = 1750;
    bool IsNextLevelCicked = false; // a next button has acted
    bool isLevelLoading = false;    // a load button has acted; the others now do nothing

    static constexpr float kCountDelay = 0.2f;
    static constexpr float kCountSeconds = 1.2f;
    static constexpr int kStages = 4;

    // One scene-loading button: what it does before the delayed load.
    struct LoadButton {
        const char* name;
        bool ads;       // interstitial and square banner
        bool click;     // button click sound
        bool nextLevel; // advance to the following level first
        const char* load;
        float delay;
    };

    // Writes every counting read-out; runs each frame.
    void Tick();
    void LoadLevelGamePlay();
    void LoadLevelMainMenu();

    void onFrame() override { Tick(); }

protected:
    // False (with a log line) when a load is already under way in this scene.
    bool loadAllowed(const char* button) const;
    // Does nothing when a load is already under way; false then.
    bool runLoadButton(const LoadButton& button);
    // Counts the four read-outs from their shown values to the win values.
    void StartCounting();
    // Ends the count at once: the first three stages jump to their targets; the total stops
    // where it is (its flag is left to the caller).
    void StopCountingAt(int lastStage);
    // True while a reward may act: the panel is shown and not leaving; logs a drop otherwise.
    bool rewardCanAct(const char* reward) const;
    virtual void writeReadout(int stage);
    void OnHide() override;

private:
    void startStage(int stage);
    int stage_ = kStages; // the stage counting now; kStages when idle
    fc::Tween stageTween_;
};
