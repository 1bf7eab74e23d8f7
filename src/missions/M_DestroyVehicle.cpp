/*
 * Registers no fields or ops, since the marker has none.
 */
#include "missions/M_DestroyVehicle.h"

void M_DestroyVehicle::describe(fc::ClassBuilder<M_DestroyVehicle>&) {}
