#pragma once
// The city's free hover car: the hero is put at the door, which opens, and glides into the
// seat as into a car; leaving glides back out to the door.
#include "vehicles/FreeHoverSeat.h"

class HoverCarHelper : public FreeHoverSeat {
    FC_COMPONENT(HoverCarHelper, FreeHoverSeat)
public:
    fc::Handle<fc::Animator> leftDoor;

    void GetIn() override;
    void GetOut() override;
};
