#include "missions/missions.h"

#include "missions/ArrowFollowTarget.h"
#include "missions/MissionManager.h"

#include "platform/core/Reflection.h"

void registerMissionsClasses() {
    fc::registerClass<MissionManager>();
    fc::registerClass<ArrowFollowTarget>();
}
