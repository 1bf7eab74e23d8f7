/*
 * Passes a fixed consent status to the ad network service once, when the component starts.
 */
#include "services/ConsentStatusController.h"

#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"

void ConsentStatusController::describe(fc::ClassBuilder<ConsentStatusController>&) {}

void ConsentStatusController::onStart() {
    engine().service<fc::AdNetwork>().setPartnerConsentStatus(true, "1.0.0");
}
