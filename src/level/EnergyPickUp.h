#pragma once
// An energy pick-up: refills the hero's energy (PickUpEnergy).
#include "level/IPickAble.h"

class EnergyPickUp : public IPickAble {
    FC_COMPONENT(EnergyPickUp, IPickAble)

protected:
    void applyPickUp() override;
};
