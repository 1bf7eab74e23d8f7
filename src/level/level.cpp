#include "level/level.h"

#include "level/EventManager.h"

void registerLevelClasses() {
    fc::registerClass<EventManager>();
}
