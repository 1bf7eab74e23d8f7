/*
 * Switches off a single pair in the physics world's layer table, layer 2 against itself, and
 * leaves that layer's collisions with other layers as they were.
 */
#include "display/SetPhysicsLayersMatrix.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

void SetPhysicsLayersMatrix::describe(fc::ClassBuilder<SetPhysicsLayersMatrix>&) {}

void SetPhysicsLayersMatrix::onCreate() {
    engine().service<fc::PhysicsWorld>().setLayerCollision(kNoSelfCollideLayer, kNoSelfCollideLayer,
                                                           false);
}
