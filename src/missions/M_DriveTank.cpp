/*
 * Adds no fields or ops to the go-to-point task.
 */
#include "missions/M_DriveTank.h"

void M_DriveTank::describe(fc::ClassBuilder<M_DriveTank>&) {}
