#pragma once
// A money bag: pays 500 coins into the level's picked-up coins and the saved coins.
#include "level/IPickAble.h"

class MoneyBagPickUp : public IPickAble {
    FC_COMPONENT(MoneyBagPickUp, IPickAble)

protected:
    void applyPickUp() override;
};
