#pragma once
// The revive offer after the hero's death: counts down `timer` seconds of game time (it does
// not run while the game is paused, and is not reset when the panel shows again in the same
// level). A rewarded ad watched before the end brings the hero back through GamePlayUI; at
// the end the level fails. A reward that arrives after the end, or once the panel is hidden,
// does nothing.
//
// Scene: on GamePlayUI.revivePanal (hidden at start; PlayerHealth shows it 3 s after death)
// with the countdown text `openWorldEarningText` and a watch-video button calling
// OnClickWatchVideo.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Text;
}

class RevivePanal : public fc::Component {
    FC_COMPONENT(RevivePanal, fc::Component)
public:
    fc::Handle<fc::Text> openWorldEarningText;
    float timer = 10;
    bool isTimeout = false;

    void OnClickWatchVideo();
    void ReviveHero();
    void MissionFail();

    void onEnable() override;
    void onFrame() override;

private:
    void showTimer();
    bool levelFailed_ = false;
};
