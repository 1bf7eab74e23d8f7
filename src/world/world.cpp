#include "world/world.h"

#include "platform/core/Reflection.h"
#include "world/BigSignboardsIce.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/HelicopterIce.h"
#include "world/HelicopterMoving.h"
#include "world/PropsIce.h"

void registerWorldClasses() {
    fc::registerClass<CarIce>();
    fc::registerClass<CharacterIce>();
    fc::registerClass<PropsIce>();
    fc::registerClass<HelicopterIce>();
    fc::registerClass<BigSignboardsIce>();
    fc::registerClass<HelicopterMoving>();
}
