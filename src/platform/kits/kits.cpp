/*
 * Registers the component classes of the kits with the reflection system, one call per class, in a
 * single function.
 */
#include "platform/kits/kits.h"

#include "platform/core/Reflection.h"
#include "platform/kits/BicyclePedals.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/BicycleSkids.h"
#include "platform/kits/BicycleSounds.h"
#include "platform/kits/BicycleSuspension.h"
#include "platform/kits/CarAiController.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CarUserControl.h"
#include "platform/kits/EngineSound.h"
#include "platform/kits/HelicopterFlight.h"
#include "platform/kits/HoverCraft.h"
#include "platform/kits/MapMarker.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/NpcDamageDealer.h"
#include "platform/kits/NpcFighter.h"
#include "platform/kits/Ragdoll.h"
#include "platform/kits/TankDrive.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficCarDriver.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/kits/TriggerSensor.h"

namespace fc {
// The list is kept by hand: a new kit component needs both its header included above and a line
// here, as nothing in this function finds classes by itself. The calls run in the order written,
// with no condition or result, so a caller gets the whole set or none of it to choose from. Each
// class is named by its type, so renaming one has to be followed here or the build stops.
void registerKitClasses() {
    registerClass<Ragdoll>();
    registerClass<CarController>();
    registerClass<CarUserControl>();
    registerClass<CarCamera>();
    registerClass<TankDrive>();
    registerClass<CarAiController>();
    registerClass<TrafficAgent>();
    registerClass<TrafficAntiRollBar>();
    registerClass<TrafficCarAI>();
    registerClass<TrafficCarDriver>();
    registerClass<TrafficSpawner>();
    registerClass<TrafficWalker>();
    registerClass<TriggerSensor>();
    registerClass<MapMarker>();
    registerClass<HoverCraft>();
    registerClass<HelicopterFlight>();
    registerClass<EngineSound>();
    registerClass<BicycleRider>();
    registerClass<BicyclePedals>();
    registerClass<BicycleSuspension>();
    registerClass<BicycleSounds>();
    registerClass<BicycleSkids>();
    registerClass<NpcAgent>();
    registerClass<NpcDamageDealer>();
    registerClass<NpcFighter>();
}
} // namespace fc
