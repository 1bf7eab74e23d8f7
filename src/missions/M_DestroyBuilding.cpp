/*
 * Registers targetPoint and Init by name; Init itself does nothing.
 */
#include "missions/M_DestroyBuilding.h"

void M_DestroyBuilding::describe(fc::ClassBuilder<M_DestroyBuilding>& c) {
    c.field("targetPoint", &M_DestroyBuilding::targetPoint);
    c.op("Init", &M_DestroyBuilding::Init);
}
