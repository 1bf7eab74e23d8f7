#pragma once
// Fly the helicopter to a point: the go-to-point task under the designer's name.
#include "missions/M_GoToPoint.h"

class M_HelicopterDrive : public M_GoToPoint {
    FC_COMPONENT(M_HelicopterDrive, M_GoToPoint)
};
