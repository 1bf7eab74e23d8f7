/*
 * Gives the abstract extension base an empty description, as it adds no fields.
 */
#include "platform/camera/CameraExtension.h"

namespace fc {
void CameraExtension::describe(ClassBuilder<CameraExtension>&) {}
} // namespace fc
