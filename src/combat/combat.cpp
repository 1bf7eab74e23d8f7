#include "combat/combat.h"

#include "platform/core/Reflection.h"

void registerCombatClasses() {}
