// GamePlayUI: level completion and failure, progress saving, and the scene-loading, pause
// and link buttons.
#include "audio/SoundManager.h"
#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "level/VehicleSwitch.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"
#include "state/StoreKeys.h"

#include <string>

static bool gameplayInTutorial(const GameManager* gm) {
    return levelsetup::playMode(gm) == levelsetup::PlayMode::Tutorial;
}

// The success path runs in a fixed order: the latch, the ads, hiding the car controls, the sound,
// the analytics, the panel and last the unlock in SaveGameStatus. RemoteControl and SoundManager
// are tested for null at each use, so a missing service costs only its own steps and the panel and
// the unlock still happen.
void GamePlayUI::OnLevelComplete() {
    // A level ends once: a second completion raise (the tutorial's repeated car entries)
    // must not repeat the ads, sounds and analytics.
    if (levelCompleted_) {
        fc::logInfo("GamePlayUI: level already complete; the repeated completion is ignored");
        return;
    }
    // Set before any other work, so a completion raised from inside one of the calls below is
    // already turned away by the check above.
    levelCompleted_ = true;
    GameManager* gm = GameManager::Instance();
    if (RemoteControl* rc = levelsetup::remote()) {
        rc->ShowInterstitial();
        rc->ShowSquareBanner();
    }
    // The switcher object is searched by cast, without stopping at the first match, so every
    // VehicleSwitch on it hides its car controls.
    if (fc::GameObject* o = VehicalSwitcher.get())
        for (const auto& c : o->components())
            if (auto* sw = dynamic_cast<VehicleSwitch*>(c.get())) sw->HideCarUI();
    if (SoundManager* sm = levelsetup::sound()) sm->PlaySuccess();
    if (RemoteControl* rc = levelsetup::remote()) {
        const int32_t mission = gm ? gm->selectedMission : 0;
        // Outside the tutorial the logged number is one above the stored index: selectedMission 4
        // is logged as 5. In the tutorial the index is logged unchanged.
        rc->LogLevelCompleteSuccessful(mission + (gameplayInTutorial(gm) ? 0 : 1), kAnalyticsScore);
    }
    levelsetup::setShown(LevelCompletePanel, true);
    SaveGameStatus();
}

// Unlocks the following level both on disk and in the loaded catalog. The tutorial unlocks
// nothing, and neither does a run with no selected level.
void GamePlayUI::SaveGameStatus() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gameplayInTutorial(gm) || !gm->SelectedLevel) return;
    // The level's Id is the catalog index of the level after it.
    const int32_t next = gm->SelectedLevel->Id;
    // The sign is tested before the cast, because a negative Id cast to size_t would become a huge
    // index. With 10 levels, Id 3 unlocks entry 3, while Id 10 on the last level is past the end
    // and returns here.
    if (next < 0 || static_cast<size_t>(next) >= gm->LevelsDataList.size()) return;
    LevelItem* level = gm->LevelsDataList[static_cast<size_t>(next)].get();
    if (!level) return;
    // The lock is stored under the level's Name and flushed at once, so the unlock survives the
    // app being closed. The flag in memory is then changed too, so code reading the catalog agrees
    // with the store without reloading it.
    storekeys::set(engine().store(), storekeys::IsLocked.of(level->Name), 0);
    engine().store().flush();
    level->IsLocked = false;
}

void GamePlayUI::OnLevelFailed() {
    GameManager* gm = GameManager::Instance();
    if (RemoteControl* rc = levelsetup::remote()) {
        rc->ShowInterstitial();
        rc->ShowSquareBanner();
    }
    levelsetup::setShown(revivePanal, false);
    if (fc::VirtualCamera* cam = levelFailCamera.get()) cam->gameObject().setActive(true);
    if (fc::GameObject* hero = levelsetup::at(heros, 0)) hero->setActive(false);
    // gameObject() is reached through the Component side of the mission, hence the cast. An empty
    // handle or a failed cast gives null, and the step is skipped.
    if (auto* m = dynamic_cast<fc::Component*>(missions.get())) m->gameObject().setActive(false);
    levelsetup::setShown(LevelFailPanel, true);
    // One is added here in every mode, unlike the success log: index 4 is reported as 5, and a
    // missing GameManager is reported as 1.
    if (RemoteControl* rc = levelsetup::remote())
        rc->LogLevelCompleteFailed("Carrier", (gm ? gm->selectedMission : 0) + 1, kAnalyticsScore);
}

// The shared gate for the buttons that leave the scene. The first caller sets loadRequested_ and
// gets true; later ones get false and must return before doing anything, so two quick taps cannot
// queue two loads or advance the level twice. `button` is used only in the log line.
bool GamePlayUI::claimSceneLoad(const char* button) {
    if (loadRequested_) {
        fc::logInfo(std::string("GamePlayUI: ") + button +
                    " ignored; a scene load is already on its way");
        return false;
    }
    loadRequested_ = true;
    return true;
}

void GamePlayUI::OnNextLevelClick() {
    if (!claimSceneLoad("OnNextLevelClick")) return;
    GameManager* gm = GameManager::Instance();
    // This branch returns before advanceToNextLevel, so the chosen level stays selected and the
    // reload starts that one.
    if (gm && gameplayInTutorial(gm)) {
        // The tutorial's "next" replays the level chosen before it, now in career mode.
        gm->IsTutorialMode = false;
        levelsetup::resetTime(engine());
        if (RemoteControl* rc = levelsetup::remote()) rc->LogGamePauseHome();
        levelsetup::setShown(LoadingPanel, true);
        invoke("loadGame", kSceneLoadDelay);
        return;
    }
    if (RemoteControl* rc = levelsetup::remote()) rc->LogGameCompleteNext();
    levelsetup::setShown(LoadingPanel, true);
    if (SoundManager* sm = levelsetup::sound()) {
        sm->PlayButtonClickSound();
        sm->StopSuccess();
    }
    if (gm) {
        gm->IsGameEnded = false;
        // The selection has to move before the delayed loadGame runs, since the scene it loads is
        // the same one for every level.
        levelsetup::advanceToNextLevel(*gm);
    }
    levelsetup::resetTime(engine());
    invoke("loadGame", kSceneLoadDelay);
}

void GamePlayUI::OnRestartClick() {
    if (!claimSceneLoad("OnRestartClick")) return;
    // Time is reset before the delayed call is queued: a restart from the pause panel starts at
    // time scale 0, where the delay would never run out.
    levelsetup::resetTime(engine());
    if (RemoteControl* rc = levelsetup::remote()) rc->LogGamePauseHome();
    levelsetup::setShown(LoadingPanel, true);
    invoke("loadGame", kSceneLoadDelay);
}

void GamePlayUI::OnHomeClick() {
    if (!claimSceneLoad("OnHomeClick")) return;
    levelsetup::resetTime(engine());
    GameManager* gm = GameManager::Instance();
    RemoteControl* rc = levelsetup::remote();
    // The random ad is stopped only when leaving open-world play, and before the interstitial is
    // asked for.
    if (rc && levelsetup::playMode(gm) == levelsetup::PlayMode::OpenWorld) rc->StopRandomAd();
    if (rc) {
        rc->LogGamePauseHome();
        rc->ShowInterstitial();
    }
    if (gm) gm->IsGameEnded = false;
    levelsetup::setShown(LoadingPanel, true);
    invoke("loadMenu", kSceneLoadDelay);
}

void GamePlayUI::OnPauseClick() {
    // A pause after a load was asked for would hold the load's delayed call for ever.
    if (loadRequested_) return;
    if (RemoteControl* rc = levelsetup::remote()) {
        rc->LogGamePauseHome();
        rc->ShowBanner();
        rc->ShowSquareBanner();
    }
    levelsetup::setShown(LevelPausePanel, true);
    if (SoundManager* sm = levelsetup::sound()) sm->PlayButtonClickSound();
    // Game time stands still from here until OnResumeClick sets the scale to 1 or a button that
    // leaves the scene resets it.
    engine().time().timeScale = 0;
}

// Undoes OnPauseClick step by step: both banners, the panel and the time scale.
void GamePlayUI::OnResumeClick() {
    if (RemoteControl* rc = levelsetup::remote()) {
        rc->HideBanner();
        rc->HideSquareBanner();
        rc->LogCustomEvent("Game_Resume");
    }
    levelsetup::setShown(LevelPausePanel, false);
    engine().time().timeScale = 1;
}

void GamePlayUI::OnClickPrivacyPolicy() {
    if (SoundManager* sm = levelsetup::sound()) sm->PlayButtonClickSound();
    levelsetup::setShown(privacyPolicy, true);
}

void GamePlayUI::OnPrivacyLinkClicked() {
    if (SoundManager* sm = levelsetup::sound()) sm->PlayButtonClickSound();
    // The address is read from RemoteControl at the moment of the click. Without that service the
    // click still sounds, but nothing opens.
    if (RemoteControl* rc = levelsetup::remote())
        fc::openAddress(engine().app(), rc->privacyPolicy);
}

void GamePlayUI::OnMoreFunButtonClicked() {
    if (SoundManager* sm = levelsetup::sound()) sm->PlayButtonClickSound();
    if (RemoteControl* rc = levelsetup::remote()) fc::openAddress(engine().app(), rc->moreGames);
}

void GamePlayUI::LoadGamePlay() {
    if (!claimSceneLoad("LoadGamePlay")) return;
    levelsetup::setShown(LoadingPanel, true);
    invoke("loadGame", kSceneLoadDelay);
}

void GamePlayUI::LoadMainMenu() {
    if (!claimSceneLoad("LoadMainMenu")) return;
    levelsetup::setShown(LoadingPanel, true);
    invoke("loadMenu", kSceneLoadDelay);
}

// Reached by name through invoke, so the strings passed there must change together with this
// method's name. Time is reset again here because the scale may have changed during the delay.
void GamePlayUI::loadGame() {
    levelsetup::resetTime(engine());
    engine().scenes().loadScene(levelsetup::kGameplayScene);
}

void GamePlayUI::loadMenu() {
    levelsetup::resetTime(engine());
    engine().scenes().loadScene(levelsetup::kMainMenuScene);
}
