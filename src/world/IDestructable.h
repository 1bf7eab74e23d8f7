#pragma once
// Marks an object as destructible for the code that looks for one; it has no state.
#include "platform/core/Component.h"

class IDestructable : public fc::Component {
    FC_COMPONENT(IDestructable, fc::Component)
};
