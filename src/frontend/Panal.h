#pragma once
// The base of every front-end screen: turns the engine's hooks into OnShow / OnHide /
// OnStart, guards each transition button against double taps and runs every screen change
// behind the main menu's black fade, swapping panels when the screen is fully black.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Text;
}

class Panal : public fc::Component {
    FC_COMPONENT(Panal, fc::Component)
public:
    fc::Handle<fc::GameObject> panal;
    fc::Handle<fc::GameObject> backGround;
    fc::Handle<fc::GameObject> header;
    fc::Handle<fc::GameObject> footer;
    fc::Handle<fc::GameObject> nextPanal;
    fc::Handle<fc::GameObject> backPanal;
    fc::Handle<fc::GameObject> backBtn;
    fc::Handle<fc::GameObject> settingPanal;
    fc::Handle<fc::GameObject> privacyPanal;
    fc::Handle<fc::Text> playerCoins;
    fc::Handle<fc::Text> playerCoinsTextMesh;
    bool isNextClicked = false;
    bool isBackClicked = false;
    bool isSettingClicked = false;
    bool isPrivacyClicked = false;

    // When the black screen is complete and the panels swap.
    static constexpr float kSwapDelay = 0.5f;

    virtual void OnShow();
    virtual void OnHide() {}
    virtual void OnStart() {}
    virtual void OnClickBack();
    virtual void OnClickNext();
    virtual void OnClickRateUs();
    virtual void OnClickSettings();
    virtual void OnClickPrivacyPolicy();

    void UpdateCoinText();
    fc::Sequence BackScreen();
    fc::Sequence NextScreen();
    fc::Sequence SettingScreen();
    fc::Sequence PrivacyScreen();

    void onEnable() override { OnShow(); }
    // Hiding stops the running transitions, so their guards must not stay set.
    void onDisable() override {
        isNextClicked = isBackClicked = isSettingClicked = isPrivacyClicked = false;
        OnHide();
    }
    void onStart() override { OnStart(); }

private:
    void runScreenEffect();
};

// Switches an optional object on or off.
void setActive(const fc::Handle<fc::GameObject>& object, bool on);
