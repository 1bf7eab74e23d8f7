/*
 * Passes a fixed consent value of true to the engine's ad service on start.
 */
#include "services/UserConsentController.h"

#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"

void UserConsentController::describe(fc::ClassBuilder<UserConsentController>&) {}

void UserConsentController::onStart() {
    engine().service<fc::AdNetwork>().setPartnerUserConsent(true);
}
