/*
 * Runs the shared screen changes of the menus as timed sequences. A click handler sets its guard
 * flag and starts a sequence, which starts the fade, waits kSwapDelay, clears the guard and
 * switches the panels. Next and back replace the current panel, while settings and privacy open on
 * top and leave it active. onDisable clears the same guards, for a hide that cuts a sequence
 * short.
 */
#include "frontend/Panal.h"

#include "frontend/MainMenuInstance.h"
#include "frontend/MenuServices.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"

void Panal::describe(fc::ClassBuilder<Panal>& c) {
    c.field("panal", &Panal::panal);
    c.field("backGround", &Panal::backGround);
    c.field("header", &Panal::header);
    c.field("footer", &Panal::footer);
    c.field("nextPanal", &Panal::nextPanal);
    c.field("backPanal", &Panal::backPanal);
    c.field("backBtn", &Panal::backBtn);
    c.field("settingPanal", &Panal::settingPanal);
    c.field("privacyPanal", &Panal::privacyPanal);
    c.field("playerCoins", &Panal::playerCoins);
    c.field("playerCoinsTextMesh", &Panal::playerCoinsTextMesh);
    c.field("isNextClicked", &Panal::isNextClicked);
    c.field("isBackClicked", &Panal::isBackClicked);
    c.field("isSettingClicked", &Panal::isSettingClicked);
    c.field("isPrivacyClicked", &Panal::isPrivacyClicked);
    c.op("OnShow", &Panal::OnShow);
    c.op("OnHide", &Panal::OnHide);
    c.op("OnStart", &Panal::OnStart);
    c.op("OnClickBack", &Panal::OnClickBack);
    c.op("OnClickNext", &Panal::OnClickNext);
    c.op("OnClickRateUs", &Panal::OnClickRateUs);
    c.op("OnClickSettings", &Panal::OnClickSettings);
    c.op("OnClickPrivacyPolicy", &Panal::OnClickPrivacyPolicy);
    c.op("UpdateCoinText", &Panal::UpdateCoinText);
}

void setActive(const fc::Handle<fc::GameObject>& object, bool on) {
    if (fc::GameObject* o = object.get()) o->setActive(on);
}

void Panal::OnShow() {
    UpdateCoinText();
}

// Writes the GameManager's Currency to playerCoins alone; without a GameManager the text keeps
// what it showed.
void Panal::UpdateCoinText() {
    GameManager* gm = GameManager::Instance();
    if (gm) menu::setNumber(playerCoins.get(), gm->Currency);
}

void Panal::OnClickNext() {
    if (isNextClicked) return;
    isNextClicked = true;
    startSequence(NextScreen());
    menu::click(engine());
}

void Panal::OnClickBack() {
    if (isBackClicked) return;
    isBackClicked = true;
    startSequence(BackScreen());
    menu::click(engine());
}

// There is no guard flag here because no panel changes, so each tap may open the address again.
void Panal::OnClickRateUs() {
    GameManager* gm = GameManager::Instance();
    fc::openAddress(engine().app(), gm ? gm->RateUSString : std::string());
    menu::click(engine());
    menu::logEvent("RateUs_Open");
}

void Panal::OnClickSettings() {
    if (isSettingClicked) return;
    isSettingClicked = true;
    startSequence(SettingScreen());
    menu::click(engine());
}

void Panal::OnClickPrivacyPolicy() {
    if (isPrivacyClicked) return;
    isPrivacyClicked = true;
    startSequence(PrivacyScreen());
    menu::click(engine());
    menu::logEvent("Privacy_Open");
}

void Panal::runScreenEffect() {
    // Outside the main menu there is no fade; the swap still waits for its moment.
    if (MainMenuInstance* mm = MainMenuInstance::Instance()) mm->ShowScreenEffect();
}

// The new panel goes on first and panal off last, since hiding panal can stop this very sequence
// if the component sits on it. Anything placed after that line might then never run.
fc::Sequence Panal::NextScreen() {
    runScreenEffect();
    co_await fc::WaitSeconds{kSwapDelay};
    isNextClicked = false;
    setActive(nextPanal, true);
    setActive(panal, false);
}

fc::Sequence Panal::BackScreen() {
    runScreenEffect();
    co_await fc::WaitSeconds{kSwapDelay};
    isBackClicked = false;
    setActive(backPanal, true);
    setActive(panal, false);
}

// panal stays on under the settings, so its onDisable does not run here and the sequence has to
// clear the guard itself, or the button would work only once.
fc::Sequence Panal::SettingScreen() {
    runScreenEffect();
    co_await fc::WaitSeconds{kSwapDelay};
    isSettingClicked = false;
    setActive(settingPanal, true);
    menu::logEvent("Setting_Open");
}

fc::Sequence Panal::PrivacyScreen() {
    runScreenEffect();
    co_await fc::WaitSeconds{kSwapDelay};
    isPrivacyClicked = false;
    setActive(privacyPanal, true);
}
