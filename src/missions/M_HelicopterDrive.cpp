/*
 * Adds no fields or ops to the go-to-point task.
 */
#include "missions/M_HelicopterDrive.h"

void M_HelicopterDrive::describe(fc::ClassBuilder<M_HelicopterDrive>&) {}
