#include "world/world.h"

#include "platform/core/Reflection.h"
#include "world/BriefcasePop.h"
#include "world/CarDamage.h"
#include "world/CarHealthManager.h"
#include "world/DestroyBuilding.h"
#include "world/DestroyHuman.h"
#include "world/DestroyObject.h"
#include "world/DestructibleObject.h"
#include "world/DestructibleProp.h"
#include "world/IDestructable.h"
#include "world/ObjectPooler.h"
#include "world/TriggerBlood.h"
#include "world/VehicalExplosion.h"

void registerWorldClasses() {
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
