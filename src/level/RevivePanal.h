#pragma once
// The revive offer after the hero's death: counts down `timer` seconds of game time (it does
// not run while the game is paused, and is not reset when the panel shows again in the same
// level). A rewarded ad watched before the end brings the hero back through GamePlayUI; at
// the end the level fails. A reward that arrives after the end, or once the panel is hidden,
// does nothing.
//
// Scene: on GamePlayUI.revivePanal (hidden at start; PlayerHealth shows it 3 s after death)
// with the countdown text `openWorldEarningText`, the ring `countdownFill` (a filled image that
// drains with the countdown, full at the scene's `timer`) and a watch-video button calling
// OnClickWatchVideo.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class Image;
class Text;
} // namespace fc

class RevivePanal : public fc::Component {
    FC_COMPONENT(RevivePanal, fc::Component)
public:
    fc::Handle<fc::Text> openWorldEarningText;
    fc::Handle<fc::Image> countdownFill;
    float timer = 10;
    bool isTimeout = false;

    void OnClickWatchVideo();
    void ReviveHero();
    void MissionFail();

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    void showTimer();
    bool levelFailed_ = false;
    float fullTime_ = 10; // the countdown's length: the scene's `timer`
};
