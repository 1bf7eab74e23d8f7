#pragma once
// The ad-break notice: an object kept switched off until the random-ad timer switches it on;
// then it plays its animation, asks RemoteControl for an interstitial 1.6 s later and
// switches itself off at 1.7 s. Lives under the surviving RemoteControl object.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

class RandomAdController : public fc::Component {
    FC_COMPONENT(RandomAdController, fc::Component)
public:
    fc::Handle<fc::Animator> anim;

    void resetBool();
    void ShowAd();
    void DisableObj();

    void onEnable() override;
};
