#pragma once
// A health pick-up: heals the hero to full (PickUpHealth).
#include "level/IPickAble.h"

class HealthPickUp : public IPickAble {
    FC_COMPONENT(HealthPickUp, IPickAble)

protected:
    void applyPickUp() override;
};
