/*
 * Registers this folder's component class with the reflection system.
 */
#include "platform/services/services.h"

#include "platform/core/Reflection.h"
#include "platform/services/AdOverlay.h"

namespace fc {

void registerPlatformServicesClasses() {
    registerClass<AdOverlay>();
}

} // namespace fc
