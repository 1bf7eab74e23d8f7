#pragma once
// A money pick-up: pays 200 coins into the level's picked-up coins and the saved coins.
#include "level/IPickAble.h"

class PickUpMoney : public IPickAble {
    FC_COMPONENT(PickUpMoney, IPickAble)

protected:
    void applyPickUp() override;
};
