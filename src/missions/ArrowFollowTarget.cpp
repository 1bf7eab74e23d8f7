/*
 * Walks an index through the current level's arrow targets and turns this object towards the
 * chosen one. TargetIndex names the next entry to show, not the one aimed at now, and TotalTargets
 * is a count taken earlier, in onStart or SetTotalTargets. onFrame does nothing until
 * CanLookAtPlayer is on, which UpdateArrowTarget sees to.
 */
#include "missions/ArrowFollowTarget.h"

#include "level/LevelManager.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Transform.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"

fc::Handle<ArrowFollowTarget> ArrowFollowTarget::instance_;

static int32_t levelArrowTargetCount() {
    const LevelsData* level = LevelsData::Instance();
    return level ? static_cast<int32_t>(level->ArrowTargets.size()) : 0;
}

void ArrowFollowTarget::describe(fc::ClassBuilder<ArrowFollowTarget>& c) {
    c.field("Target", &ArrowFollowTarget::Target);
    c.field("PositionToFollow", &ArrowFollowTarget::PositionToFollow);
    c.field("TargetIndex", &ArrowFollowTarget::TargetIndex);
    c.field("TotalTargets", &ArrowFollowTarget::TotalTargets);
    c.field("CanLookAtPlayer", &ArrowFollowTarget::CanLookAtPlayer);
    c.op("SetTotalTargets", &ArrowFollowTarget::SetTotalTargets);
    c.op("UpdateArrowTarget", &ArrowFollowTarget::UpdateArrowTarget);
}

void ArrowFollowTarget::onCreate() {
    // A later arrow replaces the handle, so Instance returns the one created last.
    instance_ = handleAs<ArrowFollowTarget>();
}

void ArrowFollowTarget::onStart() {
    // In the other modes the scene's TotalTargets is left as it is here.
    if (levelsetup::playMode(GameManager::Instance()) == levelsetup::PlayMode::Career)
        TotalTargets = levelArrowTargetCount();
}

void ArrowFollowTarget::SetTotalTargets() {
    TargetIndex = 0;
    TotalTargets = levelArrowTargetCount();
}

void ArrowFollowTarget::UpdateArrowTarget() {
    // Set ahead of the returns, so a call with no entry left to show still lets the arrow turn
    // towards a Target given through PointAt.
    CanLookAtPlayer = true;
    const LevelsData* level = LevelsData::Instance();
    if (!level || TargetIndex >= TotalTargets) return;
    // The count may come from another level than the list now present.
    fc::GameObject* next = levelsetup::at(level->ArrowTargets, TargetIndex);
    // The index has not moved yet, so a later call tries this same entry again.
    if (!next) return;
    next->setActive(true);
    Target = next->handle();
    // With three targets, three calls show entries 0, 1 and 2 and leave the index at 3; a fourth
    // stops at the count test and Target stays on entry 2.
    ++TargetIndex;
}

void ArrowFollowTarget::onFrame() {
    if (!CanLookAtPlayer) return;
    const LevelManager* lm = LevelManager::Instance();
    const fc::GameObject* parking = lm ? lm->TutorialModeParkingPoint.get() : nullptr;
    if (parking && parking->activeInHierarchy() &&
        levelsetup::playMode(GameManager::Instance()) == levelsetup::PlayMode::Tutorial)
        if (const fc::GameObject* follow = PositionToFollow.get()) {
            const fc::Vec3 p = follow->transform().position();
            // An object at height 2 puts the arrow at 5.2; one at exactly 3 already takes the
            // larger lift and puts it at 6.8.
            const float lift = p.y < kLowFollowHeight ? kHoverLow : kHoverHigh;
            transform().setPosition({p.x, p.y + lift, p.z});
        }
    // Done after the move, so the direction is worked out from the arrow's new position.
    if (const fc::GameObject* target = Target.get())
        transform().lookAt(target->transform().position());
}
