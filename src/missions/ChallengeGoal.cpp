/*
 * Watches one challenge level and reports it won once its trail, target and cash conditions hold
 * in the same frame. onEnable takes a cash baseline and logs goals that lack their data; onFrame
 * then refreshes the read-outs, tests the conditions and hands the win to ChallengeOffer. A
 * condition the level doesn't ask for counts as met.
 */
#include "missions/ChallengeGoal.h"

#include "combat/EnemyScript.h"
#include "combat/WayPointsMovement.h"
#include "level/LevelManager.h"
#include "missions/ChallengeOffer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"
#include "state/LevelItem.h"
#include "state/LevelsData.h"

#include <algorithm>

void ChallengeGoal::describe(fc::ClassBuilder<ChallengeGoal>& c) {
    c.field("needsTrail", &ChallengeGoal::needsTrail);
    c.field("targets", &ChallengeGoal::targets);
    c.field("targetsToStop", &ChallengeGoal::targetsToStop);
    c.field("needsCash", &ChallengeGoal::needsCash);
    c.field("targetsDown", &ChallengeGoal::targetsDown);
    c.field("cashSoFar", &ChallengeGoal::cashSoFar);
    c.field("won", &ChallengeGoal::won);
}

// A target that no longer exists or is inactive counts as down, so destroying or hiding an enemy
// works like stopping it.
static bool isDown(const fc::GameObject* t) {
    if (!t || !t->activeInHierarchy()) return true;
    if (const auto* enemy = t->getComponent<EnemyScript>(); enemy && enemy->isDead) return true;
    if (const auto* car = t->getComponent<WayPointsMovement>())
        return car->IsFreezed || car->isDestroyed;
    return false;
}

bool ChallengeGoal::trailDone() const {
    const LevelsData* data = gameObject().getComponent<LevelsData>();
    if (!data || data->CheckPoints.empty()) return true;
    // The hero's trail hides each checkpoint it passes.
    // Iterator forms: the browser build's C++ library has few of the range algorithms.
    const auto& cps = data->CheckPoints;
    return std::all_of(cps.begin(), cps.end(), [](const fc::Handle<fc::GameObject>& cp) {
        // activeSelf looks at the checkpoint's own switch, so hiding a parent doesn't pass the
        // trail.
        return !cp.get() || !cp->activeSelf();
    });
}

int32_t ChallengeGoal::countTargetsDown() const {
    return static_cast<int32_t>(
        std::count_if(targets.begin(), targets.end(),
                      [](const fc::Handle<fc::GameObject>& t) { return isDown(t.get()); }));
}

int32_t ChallengeGoal::cashToCollect() const {
    const LevelsData* data = gameObject().getComponent<LevelsData>();
    const GameManager* gm = GameManager::Instance();
    const int32_t id = data ? data->levelID : 0;
    if (!gm || id < 1 || static_cast<size_t>(id) > gm->LevelsDataList.size()) return 0;
    // Level ids count from 1: id 3 reads entry 2, and the check above rejects 0 and anything past
    // the list.
    const auto& level = gm->LevelsDataList[static_cast<size_t>(id - 1)];
    return level ? level->CashToCollect : 0;
}

void ChallengeGoal::onEnable() {
    const LevelManager* lm = LevelManager::Instance();
    // Cash held before the challenge is left out: starting at 300, a level total of 450 makes
    // cashSoFar 150.
    cashAtStart_ = lm ? lm->CashCollected : 0;
    cashSoFar = 0;
    won = false;
    const std::string where = "ChallengeGoal on '" + gameObject().name + "'";
    if (!needsTrail && targets.empty() && !needsCash)
        fc::logError(where + ": no goal set; it is won at once");
    if (needsTrail && !gameObject().getComponent<LevelsData>())
        fc::logError(where + ": a trail goal without LevelsData checkpoints");
    if (needsCash && cashToCollect() <= 0)
        fc::logError(where + ": a cash goal with no catalog CashToCollect");
}

void ChallengeGoal::onFrame() {
    if (won) return;
    const LevelManager* lm = LevelManager::Instance();
    cashSoFar = lm ? lm->CashCollected - cashAtStart_ : 0;
    targetsDown = countTargetsDown();
    // targetsToStop is capped at the list's size, so 5 wanted of 3 listed needs 3, 0 also needs
    // all 3, and an empty list needs none.
    const int32_t needed =
        targetsToStop > 0 ? std::min<int32_t>(targetsToStop, static_cast<int32_t>(targets.size()))
                          : static_cast<int32_t>(targets.size());
    const bool met = (!needsTrail || trailDone()) && targetsDown >= needed &&
                     (!needsCash || cashSoFar >= cashToCollect());
    if (!met) return;
    // Set before the win is reported, so the check at the top stops a second report on a later
    // frame.
    won = true;
    fc::logInfo("ChallengeGoal: '" + gameObject().name + "' won");
    if (ChallengeOffer* offer = ChallengeOffer::Instance()) {
        offer->Complete(); // destroys this level
    } else {
        fc::logError("ChallengeGoal: no ChallengeOffer to report the win to");
        if (LevelManager* level = LevelManager::Instance()) level->CompleteOpenWorldLevel();
    }
}
