// GamePlayUI: the level's coins, the open-world and taxi notices, and the helpers that
// missions, the revive panel and the plane jump call.
#include "audio/SoundManager.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "level/IMission.h"
#include "level/LevelManager.h"
#include "level/LevelSetupHelpers.h"
#include "level/TaxiJobs.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/CarController.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "state/GameManager.h"

#include <string>

// The kit car controller among the hero's parents: the car the next taxi mission drives.
static fc::CarController* carAboveHero(fc::GameObject& hero) {
    // The walk starts at the parent, and the nearest car wins. A hero who is on foot, with no car
    // above, gives null.
    for (fc::Transform* t = hero.transform().parent(); t; t = t->parent())
        if (auto* car = t->gameObject().getComponent<fc::CarController>()) return car;
    return nullptr;
}

// The taxi missions on the open-world manager's object (or below it).
static TaxiJobs* taxiJobsOn(fc::GameObject& manager) {
    // An object's own components are checked before its children, and each child is searched to
    // its full depth before the next. The first match ends the search.
    for (const auto& c : manager.components())
        if (auto* jobs = dynamic_cast<TaxiJobs*>(c.get())) return jobs;
    for (fc::Transform* child : manager.transform().children())
        if (TaxiJobs* jobs = taxiJobsOn(child->gameObject())) return jobs;
    return nullptr;
}

// ---- coins and notices -----------------------------------------------------------------

void GamePlayUI::PickUpCash(int32_t value) {
    // The level total is kept here, while GameManager receives just the new amount. Picking up 300
    // and then 200 shows 500 on the HUD and reports 300, then 200. The count goes on even when the
    // HUD or its text is absent.
    currentPickedUpCoins += value;
    if (HUDManager* hud = hudManager.get())
        if (fc::Text* coins = hud->hudCoins.get())
            coins->text = std::to_string(currentPickedUpCoins);
    if (GameManager* gm = GameManager::Instance()) gm->UpdateCurrencyStatus(value);
}

void GamePlayUI::ShowOpenWorldCompleteNotification(int32_t earning) {
    if (fc::Text* t = openWorldEarningText.get()) t->text = std::to_string(earning);
    // Showing the notice is also what pays the reward, so a caller must not add the same earning
    // again.
    PickUpCash(earning);
}

void GamePlayUI::ShowTaxiMissionCompleteNotification() {
    levelsetup::setShown(openWorldCompleteNotification, true);
    ShowOpenWorldCompleteNotification(kTaxiReward);
    // Begins the loop to the next job: the notice hides after 4 seconds, and a new mission is
    // tried 3 seconds later, 7 after completion.
    invoke("HideTaxiMissionNotification", kTaxiNoticeTime);
    if (SoundManager* sm = levelsetup::sound()) sm->PlaySuccess();
}

void GamePlayUI::HideTaxiMissionNotification() {
    levelsetup::setShown(openWorldCompleteNotification, false);
    StartNextTaxiMission();
}

void GamePlayUI::StartNextTaxiMission() {
    invoke("StartTaxiMission", kNextTaxiDelay);
}

void GamePlayUI::StartTaxiMission() {
    // The conditions are checked when the delay has run out, not when it was set, because the hero
    // may have left the car by then. Not being in a car or in open world is normal and returns
    // without a log entry.
    fc::GameObject* hero = levelsetup::at(heros, 0);
    fc::CarController* car = hero ? carAboveHero(*hero) : nullptr;
    if (!car || levelsetup::playMode(GameManager::Instance()) != levelsetup::PlayMode::OpenWorld)
        return;
    // One open-world job at a time: none while a challenge is offered or played.
    if (const LevelManager* lm = LevelManager::Instance(); lm && lm->currentLevelObj) return;
    fc::GameObject* manager = openWorldMissionManager.get();
    if (TaxiJobs* jobs = manager ? taxiJobsOn(*manager) : nullptr)
        jobs->StartTaxiMission(car);
    else
        fc::logError("GamePlayUI: no taxi missions on the open-world mission manager");
}

void GamePlayUI::ShowOpenWorldMissionStartNotification(const std::string& title,
                                                       const std::string& hint) {
    // Texts are filled before the panel appears, so the previous notice is never seen. Hiding is
    // left to the caller; the taxi notices schedule it themselves.
    if (fc::Text* t = openWorldStartTitle.get()) t->text = title;
    if (fc::Text* t = openWorldStartHint.get()) t->text = hint;
    levelsetup::setShown(openWorldStartNotification, true);
}

void GamePlayUI::ShowTaxiMissionStartNotification() {
    ShowOpenWorldMissionStartNotification("TAXI MISSION STARTED", "PICK THE PASSANGER...");
    invoke("HideTaxiMissionStartNotification", kStartNoticeTime);
}

void GamePlayUI::ShowTaxiMissionFailedMission() {
    ShowOpenWorldMissionStartNotification("TAXI MISSION Failed", " ");
    invoke("HideTaxiMissionStartNotification", kStartNoticeTime);
}

void GamePlayUI::HideTaxiMissionStartNotification() {
    levelsetup::setShown(openWorldStartNotification, false);
}

// ---- mission helpers -------------------------------------------------------------------

void GamePlayUI::OnClickBombDiffue() {
    if (fc::Slider* slider = bombSlider.get()) {
        slider->gameObject().setActive(true);
        slider->setValue(0);
        // The tween runs over later frames, so its callbacks hold a handle and not the raw slider.
        // If the slider is gone, reading gives 0 and writing does nothing.
        fc::Handle<fc::Slider> h = bombSlider;
        fc::Tweens::of(engine()).slider(
            slider, [h] { return h ? h->value() : 0.0f; },
            [h](float v) {
                if (h) h->setValue(v);
            },
            1, kBombTweenTime, h.token());
    }
    levelsetup::setShown(bombBtn, false);
    // The mission is told at once, without waiting for the slider. The slider is hidden after 1.1
    // seconds, while its tween is set to 2.
    if (IMission* mission = missions::on(currentMission.get()))
        mission->TaskisCompleted();
    else
        fc::logError("GamePlayUI: bomb defused with no running mission to tell");
    invoke("DisableBombSlider", kBombSliderTime);
}

void GamePlayUI::DisableBombSlider() {
    if (fc::Slider* slider = bombSlider.get()) slider->gameObject().setActive(false);
}

void GamePlayUI::ReviveHero() {
    // The panel closes first, so it goes away even when there is no hero controller to revive.
    levelsetup::setShown(revivePanal, false);
    if (LevelHero* hero = heroScript.get())
        hero->Revive(kHeroFullHealth);
    else
        fc::logError("GamePlayUI: ReviveHero without a hero controller");
}

void GamePlayUI::JumpOfThePlane() {
    ChangeCamera(thirdPersonCamera.get());
    if (fc::GameObject* hero = levelsetup::at(heros, 0)) {
        // Detached before being switched on, because an object under an inactive parent stays
        // inactive whatever its own flag says.
        hero->transform().setParent(nullptr);
        hero->setActive(true);
    }
    ShowAllControls();
    // ShowAllControls does not handle this button, so it is hidden separately once the jump is
    // made.
    levelsetup::setShown(PlaneJumpBtn, false);
}

void GamePlayUI::StartSpawner() {
    levelsetup::setShown(trafficSpawner, true);
}

void GamePlayUI::StopAllSounds() {
    if (SoundManager* sm = levelsetup::sound()) sm->StopMasterSound();
}

void GamePlayUI::StartAllSounds() {
    if (SoundManager* sm = levelsetup::sound()) sm->StartMasterSound();
}

void GamePlayUI::PopUpOnPanel(fc::GameObject* panel) {
    fadePanel(panel, 1, "PopUpOnPanel");
}

void GamePlayUI::PopUpOffPanel(fc::GameObject* panel) {
    fadePanel(panel, 0, "PopUpOffPanel");
}

// Shared by both pop-up calls, with target alpha 1 to show and 0 to hide, over 1 second. Only the
// alpha changes; the panel's active state stays with the caller. `op` names the calling method in
// the error, which covers a null panel and one without a CanvasGroup.
void GamePlayUI::fadePanel(fc::GameObject* panel, float alpha, const char* op) {
    fc::CanvasGroup* group = panel ? panel->getComponent<fc::CanvasGroup>() : nullptr;
    if (!group) {
        fc::logError(std::string("GamePlayUI: ") + op + " needs a panel with a CanvasGroup");
        return;
    }
    fc::Handle<fc::CanvasGroup> h = group->handleAs<fc::CanvasGroup>();
    fc::Tweens::of(engine()).fade(
        group, [h] { return h ? h->alpha : 0.0f; },
        [h](float a) {
            if (h) h->alpha = a;
        },
        alpha, kPopUpTime, h.token());
}
