#include "world/world.h"

#include "platform/core/Reflection.h"

void registerWorldClasses() {}
