/*
 * Registers the component classes of the services with the engine's reflection, the platform's own
 * service classes first and the game's after them.
 */
#include "services/services.h"

#include "platform/core/Reflection.h"
#include "platform/services/services.h"
#include "services/AdsController.h"
#include "services/AnalyticsHandler.h"
#include "services/ConsentMetaDataController.h"
#include "services/ConsentStatusController.h"
#include "services/OnRewardedComplete.h"
#include "services/RandomAdController.h"
#include "services/RemoteControl.h"
#include "services/UserConsentController.h"

// Classes are listed by hand, so this function registers a new component only once it has a line
// here.
void registerServicesClasses() {
    fc::registerPlatformServicesClasses();
    fc::registerClass<AdsController>();
    fc::registerClass<AnalyticsHandler>();
    fc::registerClass<ConsentMetaDataController>();
    fc::registerClass<ConsentStatusController>();
    fc::registerClass<OnRewardedComplete>();
    fc::registerClass<RandomAdController>();
    fc::registerClass<RemoteControl>();
    fc::registerClass<UserConsentController>();
}
