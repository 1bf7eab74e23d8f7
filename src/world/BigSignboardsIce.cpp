/*
 * Registers the signboard's freeze fields, with propMesh as the main mesh, and its state.
 */
#include "world/BigSignboardsIce.h"

void BigSignboardsIce::describe(fc::ClassBuilder<BigSignboardsIce>& c) {
    registerIceFields(c, "propMesh", &BigSignboardsIce::propMesh, true);
    registerIceState(c);
}
