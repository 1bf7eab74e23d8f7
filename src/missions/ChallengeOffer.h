#pragma once
// The open world's challenges: a marker entered on foot draws a challenge level and opens the
// offer panel with its briefing; the panel's buttons start or decline it (bound in the scene
// to the level manager). A challenge's goal reports here when it is won: the level goes, the
// completion notice shows with the open world's earning, and hides after a while. On
// `ChallengeIcons`, which holds the markers and stays on while the panel comes and goes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>

namespace fc {
class Text;
}

class ChallengeOffer : public fc::Component {
    FC_COMPONENT(ChallengeOffer, fc::Component)
public:
    fc::Handle<fc::GameObject> offerPanel; // "ChallengeOffer"
    fc::Handle<fc::Text> description;      // the drawn level's briefing

    static constexpr int32_t kReward = 1000; // the open world's one earning, as a taxi job
    static constexpr float kNoticeTime = 4;

    static ChallengeOffer* Instance() { return instance_.get(); }

    // A marker's trigger: nothing while an offer or a challenge is open, a taxi job runs,
    // the hero is not on foot, or the mode is not the open world.
    void Offer();
    void Close(); // hides the panel (after either button)
    void Complete();
    void HideCompleteNotification();

    // An offer or a challenge is open (the drawn level exists).
    static bool ChallengeOpen();
    static bool TaxiJobRunning();

    void onCreate() override;

private:
    static fc::Handle<ChallengeOffer> instance_;
};
