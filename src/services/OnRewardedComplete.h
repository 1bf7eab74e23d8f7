#pragma once
// Hands out a pending rewarded-ad reward one second after GiveReward, by the pending flags
// of GameManager: the revive, the doubled level reward or the skipped level, each through
// its panel's own reward operation (which clears the flag, so nothing is given twice).
#include "platform/core/Component.h"

class OnRewardedComplete : public fc::Component {
    FC_COMPONENT(OnRewardedComplete, fc::Component)
public:
    static OnRewardedComplete* instance();

    void GiveReward();
    void GiveRewardWithDelay();

    void onCreate() override;

private:
    static fc::Handle<OnRewardedComplete> instance_;
};
