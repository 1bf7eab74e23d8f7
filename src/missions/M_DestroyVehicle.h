#pragma once
// A marker the designers put on vehicle-wrecking steps; it has no behaviour.
#include "platform/core/Component.h"

class M_DestroyVehicle : public fc::Component {
    FC_COMPONENT(M_DestroyVehicle, fc::Component)
};
