#pragma once
// Drive the tank to a point: the go-to-point task under the designer's name.
#include "missions/M_GoToPoint.h"

class M_DriveTank : public M_GoToPoint {
    FC_COMPONENT(M_DriveTank, M_GoToPoint)
};
