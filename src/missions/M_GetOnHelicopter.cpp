/*
 * Registers the point field and the Init op by name.
 */
#include "missions/M_GetOnHelicopter.h"

void M_GetOnHelicopter::describe(fc::ClassBuilder<M_GetOnHelicopter>& c) {
    c.field("point", &M_GetOnHelicopter::point);
    c.op("Init", &M_GetOnHelicopter::Init);
}
