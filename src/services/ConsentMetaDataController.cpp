/*
 * Sends one consent key to the ad network service when the component starts, and holds no state.
 */
#include "services/ConsentMetaDataController.h"

#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"

void ConsentMetaDataController::describe(fc::ClassBuilder<ConsentMetaDataController>&) {}

void ConsentMetaDataController::onStart() {
    engine().service<fc::AdNetwork>().setPartnerConsentMetaData("gdpr.consent", true);
}
