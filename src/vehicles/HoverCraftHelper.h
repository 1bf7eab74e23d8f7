#pragma once
// The city's free hovercraft: the hero climbs on from where it stands (no door), sits
// astride as on a bike, and climbs off to the entry point.
#include "vehicles/FreeHoverSeat.h"

class HoverCraftHelper : public FreeHoverSeat {
    FC_COMPONENT(HoverCraftHelper, FreeHoverSeat)
public:
    void GetIn() override;
    void GetOut() override;
    void EnableCar() override { finishEntry(false); }
};
