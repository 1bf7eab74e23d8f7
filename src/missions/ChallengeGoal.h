#pragma once
// The goal of one open-world challenge level, on the level's template: its checkpoint trail
// passed, enough of its own targets down (dead, frozen, wrecked or gone), and the cash
// collected since the start reaching the catalog's CashToCollect — whichever of these the
// level asks. Watching starts when the copy comes on (the offer accepted); once met, the
// challenge is won through ChallengeOffer.Complete. No career event is raised.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

class ChallengeGoal : public fc::Component {
    FC_COMPONENT(ChallengeGoal, fc::Component)
public:
    bool needsTrail = false;
    std::vector<fc::Handle<fc::GameObject>> targets; // enemies or cars of this level
    int32_t targetsToStop = 0;                       // 0: all of them
    bool needsCash = false;

    // Read-outs for the HUD, the runner's --watch and tests.
    int32_t targetsDown = 0;
    int32_t cashSoFar = 0;
    bool won = false;

    bool trailDone() const;
    int32_t countTargetsDown() const;
    int32_t cashToCollect() const;

    void onEnable() override;
    void onFrame() override;

private:
    int32_t cashAtStart_ = 0;
};
