/*
 * Handles the coins and checkpoints that enter its trigger, told apart by tag. Coins add cash to
 * LevelManager; outside the tutorial, checkpoints advance an index through a list that
 * SetCheckPoints copies from the current LevelsData, so that call has to come before the first
 * checkpoint is entered.
 */
#include "missions/CollectCoins.h"

#include "audio/SoundManager.h"
#include "level/LevelArrow.h"
#include "level/LevelManager.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"

void CollectCoins::describe(fc::ClassBuilder<CollectCoins>& c) {
    c.field("CoinParticle", &CollectCoins::CoinParticle);
    c.field("CheckPoints", &CollectCoins::CheckPoints);
    c.field("TotalCheckPoints", &CollectCoins::TotalCheckPoints);
    c.field("CurrentCheckPoint", &CollectCoins::CurrentCheckPoint);
    c.op("SetCheckPoints", &CollectCoins::SetCheckPoints);
    c.op("UpdateNextCheckPoints", &CollectCoins::UpdateNextCheckPoints);
}

static LevelArrow* levelArrow() {
    const LevelManager* lm = LevelManager::Instance();
    fc::GameObject* arrow = lm ? lm->Arrow.get() : nullptr;
    return arrow ? arrow->getComponent<LevelArrow>() : nullptr;
}

void CollectCoins::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (o.compareTag("Coin")) {
        o.setActive(false);
        if (fc::ParticleSystem* p = CoinParticle.get()) p->play();
        if (LevelManager* lm = LevelManager::Instance()) lm->CashCollected += kCoinCash;
    } else if (o.compareTag("CheckPoint")) {
        if (levelsetup::playMode(GameManager::Instance()) == levelsetup::PlayMode::Tutorial) {
            // The tutorial doesn't step through the list: its checkpoint is destroyed and the
            // arrow hidden.
            engine().destroy(&o);
            if (const LevelManager* lm = LevelManager::Instance())
                levelsetup::setShown(lm->Arrow, false);
        } else {
            UpdateNextCheckPoints();
        }
        if (SoundManager* sm = SoundManager::Instance()) sm->PlaySuccess();
    }
}

void CollectCoins::SetCheckPoints() {
    const LevelsData* level = LevelsData::Instance();
    // With no level the list is emptied, so UpdateNextCheckPoints hides and shows nothing.
    CheckPoints = level ? level->CheckPoints : std::vector<fc::Handle<fc::GameObject>>{};
    TotalCheckPoints = static_cast<int32_t>(CheckPoints.size());
    CurrentCheckPoint = 0;
}

void CollectCoins::UpdateNextCheckPoints() {
    // With 3 checkpoints, the first entry hides 0 and shows 1; the second hides 1, shows 2 and, as
    // 3 equals 2 + 1, starts the mission below; the third hides 2 and logs. Further calls leave
    // the index at 3.
    if (CurrentCheckPoint < TotalCheckPoints) {
        if (fc::GameObject* cp = levelsetup::at(CheckPoints, CurrentCheckPoint))
            cp->setActive(false);
        ++CurrentCheckPoint;
        if (CurrentCheckPoint < TotalCheckPoints) {
            if (fc::GameObject* cp = levelsetup::at(CheckPoints, CurrentCheckPoint))
                cp->setActive(true);
        } else {
            fc::logInfo("LevelComplete");
        }
    }
    // Told after the index has moved and the next checkpoint is on.
    if (LevelArrow* arrow = levelArrow()) arrow->UpdateArrowTarget();
    if (TotalCheckPoints == CurrentCheckPoint + 1)
        if (LevelsData* level = LevelsData::Instance()) level->StartMissionNow();
}
