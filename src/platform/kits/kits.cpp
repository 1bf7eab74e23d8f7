#include "platform/kits/kits.h"

#include "platform/core/Reflection.h"
#include "platform/kits/MapMarker.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/Ragdoll.h"
#include "platform/kits/TriggerSensor.h"

namespace fc {
void registerKitClasses() {
    registerClass<Ragdoll>();
    registerClass<TriggerSensor>();
    registerClass<MapMarker>();
    registerClass<NpcAgent>();
}
} // namespace fc
