/*
 * Registers targetToPoint and Init by name; Init itself does nothing.
 */
#include "missions/M_DiffuseBomb.h"

void M_DiffuseBomb::describe(fc::ClassBuilder<M_DiffuseBomb>& c) {
    c.field("targetToPoint", &M_DiffuseBomb::targetToPoint);
    c.op("Init", &M_DiffuseBomb::Init);
}
