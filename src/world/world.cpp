/*
 * Registers the world's component classes with the engine's reflection through one function. Each
 * class is passed as a template argument, so it needs its header included above as well as its own
 * line below. A class given only the include is not registered here.
 */
#include "world/world.h"

#include "platform/core/Reflection.h"
#include "world/BigSignboardsIce.h"
#include "world/BriefcasePop.h"
#include "world/CarDamage.h"
#include "world/CarHealthManager.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/DestroyBuilding.h"
#include "world/DestroyHuman.h"
#include "world/DestroyObject.h"
#include "world/DestructibleObject.h"
#include "world/DestructibleProp.h"
#include "world/HelicopterIce.h"
#include "world/HelicopterMoving.h"
#include "world/IDestructable.h"
#include "world/ObjectPooler.h"
#include "world/PropsIce.h"
#include "world/TriggerBlood.h"
#include "world/VehicalExplosion.h"

// Takes nothing and returns nothing, so a caller learns of no failure from it. A new world
// component gets its line here.
void registerWorldClasses() {
    fc::registerClass<CarIce>();
    fc::registerClass<CharacterIce>();
    fc::registerClass<PropsIce>();
    fc::registerClass<HelicopterIce>();
    fc::registerClass<BigSignboardsIce>();
    fc::registerClass<HelicopterMoving>();
    fc::registerClass<DestructibleProp>();
    fc::registerClass<ObjectPooler>();
    fc::registerClass<BriefcasePop>();
    fc::registerClass<DestructibleObject>();
    fc::registerClass<DestroyHuman>();
    fc::registerClass<DestroyBuilding>();
    fc::registerClass<VehicalExplosion>();
    fc::registerClass<CarDamage>();
    fc::registerClass<CarHealthManager>();
    fc::registerClass<DestroyObject>();
    fc::registerClass<IDestructable>();
    fc::registerClass<TriggerBlood>();
}
