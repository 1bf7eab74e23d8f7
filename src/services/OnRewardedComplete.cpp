/*
 * Pays out the reward of a watched ad. GiveReward only starts a one-second wait;
 * GiveRewardWithDelay then reads the flags of GameManager and calls the matching operation on a
 * panel found by class name at run time.
 */
#include "services/OnRewardedComplete.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"

fc::Handle<OnRewardedComplete> OnRewardedComplete::instance_;

namespace {

// Which panel gives which reward; the panels are reached by class and operation name.
struct PendingReward {
    // A pointer to a bool member, read below as gm->*r.flag, so one loop serves all three flags.
    bool GameManager::*flag;
    const char* panelClass;
    const char* operation;
};
constexpr PendingReward kRewards[] = {
    {&GameManager::isReviving, "RevivePanal", "ReviveHero"},
    {&GameManager::doubleReward, "LevelCompletePanal", "RewardIsDoubeled"},
    {&GameManager::skipLevel, "LevelFailPanal", "LevelIsSkipped"},
};

} // namespace

void OnRewardedComplete::describe(fc::ClassBuilder<OnRewardedComplete>& c) {
    c.op("GiveReward", &OnRewardedComplete::GiveReward);
    c.op("GiveRewardWithDelay", &OnRewardedComplete::GiveRewardWithDelay);
}

OnRewardedComplete* OnRewardedComplete::instance() {
    return instance_.get();
}

void OnRewardedComplete::onCreate() {
    if (instance_ && instance_.get() != this) {
        engine().destroy(&gameObject());
        return;
    }
    instance_ = handleAs<OnRewardedComplete>();
}

void OnRewardedComplete::GiveReward() {
    invoke("GiveRewardWithDelay", 1.0f);
}

void OnRewardedComplete::GiveRewardWithDelay() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        fc::logError("OnRewardedComplete: no GameManager; no reward given");
        return;
    }
    // Flags are tested independently: with isReviving and skipLevel both set, ReviveHero is called
    // and then LevelIsSkipped. The loop clears no flag, so one whose panel is not found stays
    // pending.
    for (const auto& r : kRewards) {
        if (!(gm->*r.flag)) continue;
        const fc::ClassInfo* type = fc::findClass(r.panelClass);
        fc::Component* panel = type ? engine().findFirst(*type) : nullptr;
        if (panel) panel->call(r.operation);
    }
}
