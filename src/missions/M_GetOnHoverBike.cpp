/*
 * Registers the point field and the Init op by name.
 */
#include "missions/M_GetOnHoverBike.h"

void M_GetOnHoverBike::describe(fc::ClassBuilder<M_GetOnHoverBike>& c) {
    c.field("point", &M_GetOnHoverBike::point);
    c.op("Init", &M_GetOnHoverBike::Init);
}
