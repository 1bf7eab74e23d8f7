/*
 * Registers the marker type without fields or operations, having no state.
 */
#include "world/IDestructable.h"

void IDestructable::describe(fc::ClassBuilder<IDestructable>&) {}
