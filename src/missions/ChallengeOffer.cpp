/*
 * Runs the open world's challenge offer from marker to completion notice. Offer checks that
 * nothing else is running, has LevelManager draw a level and shows its briefing; Complete closes
 * the level, shows the reward notice and schedules its hiding. Whether a challenge is open is not
 * stored here but read from LevelManager's currentLevelObj, so the two can't disagree.
 */
#include "missions/ChallengeOffer.h"

#include "audio/SoundManager.h"
#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/LevelManager.h"
#include "level/LevelSetupHelpers.h"
#include "level/TaxiJobState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"
#include "state/LevelItem.h"

fc::Handle<ChallengeOffer> ChallengeOffer::instance_;

void ChallengeOffer::describe(fc::ClassBuilder<ChallengeOffer>& c) {
    c.field("offerPanel", &ChallengeOffer::offerPanel);
    c.field("description", &ChallengeOffer::description);
    c.op("Offer", &ChallengeOffer::Offer);
    c.op("Close", &ChallengeOffer::Close);
    c.op("Complete", &ChallengeOffer::Complete);
    c.op("HideCompleteNotification", &ChallengeOffer::HideCompleteNotification);
}

void ChallengeOffer::onCreate() {
    instance_ = handleAs<ChallengeOffer>();
}

bool ChallengeOffer::ChallengeOpen() {
    const LevelManager* lm = LevelManager::Instance();
    return lm && lm->currentLevelObj.get();
}

bool ChallengeOffer::TaxiJobRunning() {
    const GamePlayUI* ui = GamePlayUI::Instance();
    const fc::GameObject* manager = ui ? ui->openWorldMissionManager.get() : nullptr;
    if (!manager) return false;
    // The job component is found through the TaxiJobState interface, whatever its concrete class;
    // one running job is enough.
    for (const auto& c : manager->components())
        if (const auto* jobs = dynamic_cast<const TaxiJobState*>(c.get()))
            if (jobs->IsTaxiJobRunning()) return true;
    return false;
}

// The hero walks: active, not seated in a vehicle (hover rides hide the hero).
static bool heroOnFoot() {
    const GamePlayUI* ui = GamePlayUI::Instance();
    const fc::GameObject* hero = ui ? levelsetup::at(ui->heros, 0) : nullptr;
    if (!hero || !hero->activeInHierarchy()) return false;
    const auto* tpc = hero->getComponent<ThirdPersonController>();
    // A hero without a ThirdPersonController counts as on foot.
    return !tpc || !tpc->isInVehical;
}

void ChallengeOffer::Offer() {
    LevelManager* lm = LevelManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!lm || levelsetup::playMode(gm) != levelsetup::PlayMode::OpenWorld) return;
    // Checked before the draw, so a second marker can't replace a level already open.
    if (ChallengeOpen() || TaxiJobRunning() || !heroOnFoot()) return;
    lm->SetOpenWorldChallenge();
    if (!ChallengeOpen()) return; // the level manager has said why
    // The text is filled before the panel is shown, and becomes empty when no level is selected,
    // so an old briefing can't reappear.
    if (fc::Text* t = description.get())
        t->text = gm && gm->SelectedLevel ? gm->SelectedLevel->Description : std::string();
    if (fc::GameObject* panel = offerPanel.get())
        panel->setActive(true);
    else
        fc::logError("ChallengeOffer: no `offerPanel` to show the offer on");
}

void ChallengeOffer::Close() {
    levelsetup::setShown(offerPanel, false);
}

void ChallengeOffer::Complete() {
    // The level is closed first, so this step runs even when there is no gameplay screen to show
    // the notice on.
    if (LevelManager* lm = LevelManager::Instance()) lm->CompleteOpenWorldLevel();
    GamePlayUI* ui = GamePlayUI::Instance();
    if (!ui) {
        fc::logError("ChallengeOffer: no gameplay screen to pay the challenge on");
        return;
    }
    // Not the taxi notice: its hiding starts the next taxi job.
    levelsetup::setShown(ui->openWorldCompleteNotification, true);
    ui->ShowOpenWorldCompleteNotification(kReward);
    if (SoundManager* sm = levelsetup::sound()) sm->PlaySuccess();
    invoke("HideCompleteNotification", kNoticeTime);
}

void ChallengeOffer::HideCompleteNotification() {
    // The screen is looked up again because it may have gone in the kNoticeTime seconds since
    // Complete.
    if (GamePlayUI* ui = GamePlayUI::Instance())
        levelsetup::setShown(ui->openWorldCompleteNotification, false);
}
