/*
 * Runs one ad break each time its object is switched on: onEnable starts the animation and queues
 * three timed calls, which clear the animation flag, ask for an interstitial and switch the object
 * off.
 */
#include "services/RandomAdController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/RemoteControl.h"

void RandomAdController::describe(fc::ClassBuilder<RandomAdController>& c) {
    c.field("anim", &RandomAdController::anim);
    c.op("resetBool", &RandomAdController::resetBool);
    c.op("ShowAd", &RandomAdController::ShowAd);
    c.op("DisableObj", &RandomAdController::DisableObj);
}

void RandomAdController::onEnable() {
    if (fc::Animator* a = anim.get()) a->setBool("Play", true);
    invoke("resetBool", 1.0f);
    invoke("ShowAd", 1.6f);
    // Must stay later than ShowAd, so that the request goes out before the object is switched off.
    invoke("DisableObj", 1.7f);
}

void RandomAdController::resetBool() {
    if (fc::Animator* a = anim.get()) a->setBool("Play", false);
}

void RandomAdController::ShowAd() {
    if (RemoteControl* rc = RemoteControl::Instance())
        rc->ShowInterstitial();
    else
        fc::logError("RandomAdController: no RemoteControl to ask for the ad");
}

void RandomAdController::DisableObj() {
    gameObject().setActive(false);
}
