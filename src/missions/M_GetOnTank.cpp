/*
 * Registers point and Init by name; Init itself does nothing.
 */
#include "missions/M_GetOnTank.h"

void M_GetOnTank::describe(fc::ClassBuilder<M_GetOnTank>& c) {
    c.field("point", &M_GetOnTank::point);
    c.op("Init", &M_GetOnTank::Init);
}
