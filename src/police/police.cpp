/*
 * Registers the police component classes with the reflection layer in one place; a new police
 * component needs its header included and its own registerClass line here.
 */
#include "police/police.h"

#include "platform/core/Reflection.h"
#include "police/CarSittingPoliceMan.h"
#include "police/PoliceCarAiController.h"
#include "police/PoliceCarSpawnPoint.h"
#include "police/PoliceHelicopterController.h"
#include "police/PoliceWantedSystem.h"
#include "police/RandomPoints.h"

void registerPoliceClasses() {
    fc::registerClass<PoliceWantedSystem>();
    fc::registerClass<PoliceCarSpawnPoint>();
    fc::registerClass<PoliceCarAiController>();
    fc::registerClass<CarSittingPoliceMan>();
    fc::registerClass<PoliceHelicopterController>();
    fc::registerClass<RandomPoints>();
}
