#include "hero/hero.h"

#include "platform/core/Reflection.h"

void registerHeroClasses() {}
